#pragma once
// The lookups of the tax routines on a company's connection and its general database's: the
// tables, the two functions of the rules and the business day procedures. Values go as
// parameters, on the connections given (the operator's).
#include "tributos/Consultas.h"

namespace db {
class Connection;
}

namespace tributos {

// The `Tipo` an autonomous worker's receipt is stored with.
inline constexpr const char *TipoDoRPA = "RPA";

// While one lives, the registers the tax rules read (CFOP, place and branch, customer, supplier,
// state, product and its ICMS, exceptions, class, municipal ISS) are read once for the same
// statement and values: a program writing a document's items keeps one for each item, so what
// another workstation changes is seen from the next item on. The movement, the IRRF table and
// the business days are always read. Nested ones share the outermost's reads.
class LeiturasDaOperacao {
public:
    LeiturasDaOperacao();
    ~LeiturasDaOperacao();
    LeiturasDaOperacao(const LeiturasDaOperacao &) = delete;
    LeiturasDaOperacao &operator=(const LeiturasDaOperacao &) = delete;

private:
    bool dona_ = false;
};

class ConsultasNoBanco : public Consultas {
public:
    ConsultasNoBanco(db::Connection &empresa, db::Connection &geral) : c_(empresa), g_(geral) {}

    std::optional<DadosCFOP> CFOP(const QString &codfis) override;
    std::optional<DadosLocal> Local(const QString &local) override;
    std::optional<DadosCliente> Cliente(const QVariant &cliente) override;
    std::optional<DadosFornecedor> Fornecedor(const QVariant &fornecedor) override;
    std::optional<DadosEstado> Estado(const QString &uf) override;
    std::optional<DadosProduto> Produto(qint64 numref) override;
    std::optional<DadosICMSProduto> DadosICMS(qint64 numref, const QString &ufOrigem, const QString &ufDestino,
                                              const QString &aplicacao) override;
    std::optional<CSTExcecoes> Excecoes(qint64 produto, const QString &cfop, const QString &eRemessa) override;
    std::optional<ReducoesClassTrib> ClassTrib(const QString &cClassTrib) override;
    std::optional<ISSDoMunicipio> ISSMunicipal(qint64 numref, const QString &uf, const QString &cidade) override;
    std::optional<TabelaIRRF> TabIRRF(const QDate &data) override;
    MovimentoDoMes RPAsDoMes(const QVariant &pessoa, const QDate &data, qint64 excetoNumint) override;
    std::optional<DadosAutonomo> Autonomo(const QVariant &pessoa) override;
    double IRRFMin() override;
    QDate DiaUtilAnterior(const QDate &data) override;
    QDate ProximoDiaUtil(const QDate &data) override;

private:
    std::optional<QVariantList> linha(const QString &sql, const QVariantMap &valores) { return linha(c_, sql, valores); }
    static std::optional<QVariantList> linha(db::Connection &c, const QString &sql, const QVariantMap &valores);
    static std::optional<QVariantList> cadastro(db::Connection &c, const QString &sql, const QVariantMap &valores);
    QDate diaUtil(const char *procedimento, const QDate &data);
    db::Connection &c_, &g_;
};

}
