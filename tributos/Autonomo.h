#pragma once
// The taxes of services and of an autonomous worker's receipt (RPA): the IRRF by the monthly
// table, the worker's and the company's INSS, the due dates of federal taxes and of ISS, the
// rates of a service product, the IPI and the ICMS data of a product.
#include "tributos/Consultas.h"

namespace tributos {

// The IRRF to withhold from this receipt, with the person's other receipts of the month.
double CalcularIRRFRPA(Consultas &consultas, const QVariant &pessoa, const QDate &data, double bruto, qint64 numint,
                       double reducaoBase, double inss);

// The company's parameters of the worker's INSS.
struct ParametrosINSSRPA {
    double AliquotaINSSAutonomoRPA = 0;  // `AlíquotaINSSAutônomoRPA`
    double INSSMaximoRPA = 0;            // `INSSMáximoRPA`
};
// The worker's INSS up to the month's ceiling; 0 once the month's INSS has reached it.
double CalcularINSSRPA(Consultas &consultas, const ParametrosINSSRPA &parametros, const QVariant &pessoa,
                       const QDate &data, double base, qint64 numint);
double CalcularINSSEmpresaRPA(double base, double percINSS);

// Day 20 of the next month, or the business day before it.
QDate CalcularVencimentoTributosFederais(Consultas &consultas, const QDate &data);
// The day (5 when 0) of the next month, or the next business day.
QDate CalcularVencimentoISS(Consultas &consultas, const QDate &data, int dia);

// The rates of a service product (BuscarAliquotasServico). `deducoes` stays as typed when the
// operator has just typed it.
struct ParametrosSegSocial {
    QVariant SegSocialPorcentual, SegSocialPorcBase;
};
struct AliquotasServico {
    double Deducoes = 0, ISS = 0, IRRF = 0, BaseINSS = 0, INSS = 0;
};
AliquotasServico BuscarAliquotasServico(Consultas &consultas, const ParametrosSegSocial &parametros,
                                        bool deducoesDigitadas, const QString &uf, const QString &cidade,
                                        qint64 produto, double valor, double deducoes);

// The product's IPI on a value, cut to six places; the rate when asked.
double BuscarAliquotaIPI(Consultas &consultas, qint64 produto, double valor, double *aliquota = nullptr);

// The product's ICMS rate and reduction between two states (BuscarDadosICMSProduto).
struct DadosICMSEntreEstados {
    double ICMS = 0, Reducao = 0;
    bool SemICMS = false;
    double AliquotaTributos = 0;
};
DadosICMSEntreEstados BuscarDadosICMSProduto(Consultas &consultas, qint64 produto, const QString &primeiroEstado,
                                             const QString &segundoEstado, bool forcarReducao);

}
