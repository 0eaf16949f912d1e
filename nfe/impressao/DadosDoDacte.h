#pragma once
// The codes the DACTE of a CT-e and the DAMDFE print as words, as tables, and the rows both
// print made from what the statements read, without widgets or database.
#include "nfe/impressao/DadosDoDanfe.h"
#include "nfe/xml/Registro.h"

#include <QString>
#include <QVariantMap>
#include <span>
#include <vector>

namespace nfe {

struct CodigoETexto {
    const char *Codigo;
    const char *Texto;
};

// `cUnid`: the cargo's unit of measure by its code ("00" "M3" … "05" "MMBTU").
std::span<const CodigoETexto> UnidadesDaCarga();
QString TextoDaUnidadeDaCarga(const QString &codigo);

// `tpRod`: the layout's wheel type by the vehicle's type as the fleet keeps it ('Tru' "01" …);
// a type not in the list gives an empty text.
std::span<const CodigoETexto> TiposDeRodado();
QString TipoDeRodado(const QString &tipoDoVeiculo);

// The DACTE's tax situation by its CST: 00, 20, 40, 60, 90.
std::span<const CodigoETexto> SituacoesTributariasDoDacte();
QString TextoDaSituacaoTributariaDoDacte(const QString &cst);

// The taker as a word: "Remetente" '0', "Destinatário" '1', "Outros" '4', else empty.
QString TomadorPorExtenso(const QString &codigo);
// `forPag`: "A pagar" for `Sitpgto` 'P', "Pago" for 'Q', else "Outros".
QString FormaDePagamentoDoCte(const QString &sitpgto);

// "CT-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL".
QString DestinatarioEmHomologacaoDoCte();

// The CT-e's "Movimento", in order; the parties' columns end with "Remetente", "Destinatario"
// and "Outros".
std::vector<ColunaDoDanfe> ColunasDoMovimentoDoDacte();
// "frpNotasTransportadas": the carried invoices of `Docori` and the parts of their keys.
std::vector<ColunaDoDanfe> ColunasDasNotasTransportadas();

// What the statements read for one CT-e, each row by its columns' names: the document with its
// record, branch and company, the CFOP's description, the parties (each with the `cMun` and
// `cPais` found for its city and country), the vehicle, its owner (the registration with the
// carrier's `RNTRC` and `tpProp`) and the driver; the municipalities' codes found by name.
struct FonteDoDacte {
    Registro Documento, Remetente, Destinatario, Outros, Veiculo, Proprietario, Motorista;
    QString DescricaoDoCfop, cUF, cMunEmitente, cMunIni, cMunFim;
};
QVariantMap MovimentoDoDacte(const FonteDoDacte &f);
// One carried invoice of `Docori`: its columns and `CNPJChave` (characters 7 to 20 of the key),
// `ModeloChave` (21-22), `SérieChave` (23-25) and `NúmeroChave` (26-34, a number).
QVariantMap NotaTransportada(const Registro &docori);

// The DAMDFE's datasets: "Movimento", "Documentos", "Percurso", "MunCarregamento", "Seguros".
std::vector<ColunaDoDanfe> ColunasDoMovimentoDoDamdfe();
std::vector<ColunaDoDanfe> ColunasDosDocumentosDoManifesto();
std::vector<ColunaDoDanfe> ColunasDoPercurso();
std::vector<ColunaDoDanfe> ColunasDosMunicipiosDeCarregamento();
std::vector<ColunaDoDanfe> ColunasDosSeguros();

// What the statements read for one manifest: the `MDFe` row with its branch and company, the
// traction vehicle and up to three trailers, each with its own owner, and the driver.
struct VeiculoDoManifesto {
    Registro Veiculo, Proprietario;
};
struct FonteDoDamdfe {
    Registro Manifesto, Motorista;
    VeiculoDoManifesto Tracao, Reboques[3];
    QString cUF, cMunEmitente;
    int QuantidadeDeDocumentos = 0;
};
QVariantMap MovimentoDoDamdfe(const FonteDoDamdfe &f);
// A row of `MDFeSeguro` with the responsible party's CPF or CNPJ by its length.
QVariantMap SeguroDoManifesto(const Registro &seguro);

}
