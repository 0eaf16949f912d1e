#pragma once
// The common frame of a builder: the document's template and base, the person, and the line
// operations over the cost-centre rows.
#include "Cb/provisao/Provisao.h"

namespace ctb::provisao {

QString Avaliar(const TEntradaDaProvisao &e, const QString &modelo);
// The undefined-account marker; raises when the company has no account mask.
QString Marcador(const TEntradaDaProvisao &e);
QString OuMarcador(const TEntradaDaProvisao &e, const QString &conta);

struct TQuadro {
    // `modelo` null: the provision template of the document's side.
    TQuadro(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, const QString &modelo = QString());
    const TEntradaDaProvisao &e;
    TSumidouroDeLinhas &s;
    bool receber;
    QString modelo;
    double base;
    int cadastro;

    QString Historico() const;
    void Linha(const QString &conta, bool credito, double valor, const QString &tipo, const QString &centro = {}, int numcad = 0,
               int obra = 0, const QString *historico = nullptr) const;
    // The person's account split over the cost-centre rows by value over the base (the
    // customer's with `cliente`, else the supplier's); `numcad` another person than the document's.
    void Pessoa(double valor, bool credito, bool cliente, int numcad = 0) const;
    void Pessoa(double valor, bool credito) const { Pessoa(valor, credito, receber); }
    void Adiantamento(double valor, bool credito, bool cliente) const;
    // The category side split by category and cost centre over `total`.
    void Categorias(double valor, double total, bool credito, bool comTransferencias = false) const;
    void Categorias(double valor, bool credito) const { Categorias(valor, base, credito); }
    // A withheld tax: its category's account split over the cost-centre rows.
    void Retida(const QString &categoria, double valor, double total, bool credito, const QString &tipo, int numcad) const;
    void ISSARecolher(double iss, int coletor) const;
    void AtribuirObra(int obra) const;
    int ObraDoDocumento() const;
};

} // namespace ctb::provisao
