#pragma once
// What the tax routines look up: registers, rates and tables. One interface, answered by the
// company's database (ConsultasNoBanco) or from memory (ConsultasEmMemoria, for tests and the
// bench). Nothing found is an empty optional, never an error; database errors propagate.
#include <QDate>
#include <QString>
#include <QVariant>

#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace tributos {

// `CODFIS` (general database).
struct DadosCFOP {
    QString APLICACAO, DESTORIG;
};

// The local and its branch (`qryBuscarEstadoFilial`), or a registered entity's local.
struct DadosLocal {
    QString Filial, estado, Cidade;
    QString BaseCalculoICMSReduzida;       // `BaseCálculoICMSReduzida`
    QString SemCreditoIPI;
    QString OptanteSimplesNacional = QStringLiteral("N");
    QString LimiteSimplesEstourado = QStringLiteral("N");
    double AliquotaAplicavelSN = 0;         // `AlíquotaAplicávelSN`
    QString PedTributDeICMSEmConhDeTransp;
    // sub-apuração observation codes of the branch
    int ObservacaoFiscalDebitoSubApuracao = 0, ObservacaoFiscalCreditoSubApuracao = 0,
        ObservacaoFiscalEstornoCreditoSubApuracao = 0;
};

// The customer (`qryBuscarEstadoCliente`, `qryBuscaInfoDoCliente`, `qryVerificarPIS`).
struct DadosCliente {
    QString ContribuinteICMS, ESTADO, EstadoCadastro, APLICACAO;
    QString CSTPISCOFINS, RetemPISCOFINS, CGCCPF;
};

struct DadosFornecedor {
    QString estado, ContribuinteICMS = QStringLiteral("S"), OptanteSimplesNacional = QStringLiteral("N");
};

// `Estados` (general database).
struct DadosEstado {
    double ICMS = 0, ICMSI = 0;
    QString ReceitaEstadual;
};

// The answer of `dbo.FBuscarDadosIcmsProduto`.
struct DadosICMSProduto {
    QString CST;
    double AliquotaICMS = 0, ReducaoBase = 0, MVA = 0, FEM = 0;  // `AlíquotaICMS`, `ReduçãoBase`
    QString CSOSN;
    double AliquotaCargaTributaria = 0, PMPF = 0;
    QString cBenef;
    double AliquotaICMSST = 0;  // `AlíquotaICMSST`
};

// The answer of `dbo.FBuscarCSTExcecoes`.
struct CSTExcecoes {
    QString CSTIPI, CSTPIS, CSTCOFINS;
};

// A product (`REF` with its group's rate).
struct DadosProduto {
    QString ident, CODICMS;
    double ICMS = 0, ICMS2 = 0, ICMS3 = 0, REDICMS = 0, REDICMS2 = 0, REDICMS3 = 0;
    double ipi = 0, IRRF = 0, ISS = 0;
    QVariant AliquotaSegSocial, PercentualBaseSegSocial, AliquotaTributos, AliquotaTributosGrupo;
    double PIS = 0, COFINS = 0, AliquotaPISCumulativa = 0, AliquotaCOFINSCumulativa = 0;
    QString CST_PISEntrada, CST_COFINSEntrada, NAT_BC_CRED;
    double AliquotaEfetivaICMSOpInterna = 0, AliquotaEfetivaICMSOpInterestadual = 0;
};

// `ISSRefMunicipio`.
struct ISSDoMunicipio {
    QVariant ISS, Reducao;  // `Redução`
};

// One dated row of `TabIRRF`. The monthly reduction's figures are columns of the row, with
// today's law as their defaults: a change of law is a new row.
struct FaixaIRRF {
    double Limite = 0, Percentual = 0, Deducao = 0;
};
struct TabelaIRRF {
    QDate Vigencia;
    double DeducaoSimplificada = 0, Dependente = 0, LimiteIsento = 0;
    FaixaIRRF Faixas[3];
    double PercSup = 0, DedSup = 0;
    double ReducaoParcelaFixa = 978.61, ReducaoFator = 0.133145;
    double ReducaoLimiteIsento = 5000, ReducaoLimite = 7350;
};

// The month's RPAs of one person, without the receipt being edited.
struct MovimentoDoMes {
    double Bruto = 0;    // TOTITENS
    double IRRF = 0;     // the 'IRRF' payables linked to them
    double INSS = 0;     // the 'INSSRPA' payables linked to them
};

struct DadosAutonomo {
    int Dependentes = 0;
    QVariant AliquotaINSSRPADiferenciada;
};

// The rate of a `cClassTrib` code (`pRedCBS`, `pRedIBS`).
struct ReducoesClassTrib {
    double pRedCBS = 0, pRedIBS = 0;
};

class Consultas {
public:
    virtual ~Consultas() = default;
    virtual std::optional<DadosCFOP> CFOP(const QString &codfis) = 0;
    virtual std::optional<DadosLocal> Local(const QString &local) = 0;
    virtual std::optional<DadosCliente> Cliente(const QVariant &cliente) = 0;
    virtual std::optional<DadosFornecedor> Fornecedor(const QVariant &fornecedor) = 0;
    virtual std::optional<DadosEstado> Estado(const QString &uf) = 0;
    virtual std::optional<DadosProduto> Produto(qint64 numref) = 0;
    virtual std::optional<DadosICMSProduto> DadosICMS(qint64 numref, const QString &ufOrigem, const QString &ufDestino,
                                                      const QString &aplicacao) = 0;
    virtual std::optional<CSTExcecoes> Excecoes(qint64 produto, const QString &cfop, const QString &eRemessa) = 0;
    virtual std::optional<ReducoesClassTrib> ClassTrib(const QString &cClassTrib) = 0;
    virtual std::optional<ISSDoMunicipio> ISSMunicipal(qint64 numref, const QString &uf, const QString &cidade) = 0;
    // the row in force at the date
    virtual std::optional<TabelaIRRF> TabIRRF(const QDate &data) = 0;
    virtual MovimentoDoMes RPAsDoMes(const QVariant &pessoa, const QDate &data, qint64 excetoNumint) = 0;
    virtual std::optional<DadosAutonomo> Autonomo(const QVariant &pessoa) = 0;
    virtual double IRRFMin() = 0;
    virtual QDate DiaUtilAnterior(const QDate &data) = 0;
    virtual QDate ProximoDiaUtil(const QDate &data) = 0;
};

// Everything in maps the test fills. Business days skip Saturdays, Sundays and `Feriados`.
class ConsultasEmMemoria : public Consultas {
public:
    std::map<QString, DadosCFOP> CFOPs;
    std::map<QString, DadosLocal> Locais;
    std::map<QString, DadosCliente> Clientes;      // by the customer's number as text
    std::map<QString, DadosFornecedor> Fornecedores;
    std::map<QString, DadosEstado> Estados;
    std::map<qint64, DadosProduto> Produtos;
    // by product, origin, destination and application; "*" stands for any
    std::map<std::tuple<qint64, QString, QString, QString>, DadosICMSProduto> ICMSProdutos;
    std::map<std::tuple<qint64, QString, QString>, CSTExcecoes> ExcecoesCST;
    std::map<QString, ReducoesClassTrib> ClassesTrib;
    std::map<std::tuple<qint64, QString, QString>, ISSDoMunicipio> ISSMunicipios;
    std::vector<TabelaIRRF> TabelasIRRF;
    std::map<QString, MovimentoDoMes> Movimentos;  // by person
    std::map<QString, DadosAutonomo> Autonomos;
    double ValorIRRFMin = 0;
    std::vector<QDate> Feriados;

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
    double IRRFMin() override { return ValorIRRFMin; }
    QDate DiaUtilAnterior(const QDate &data) override;
    QDate ProximoDiaUtil(const QDate &data) override;

private:
    bool diaUtil(const QDate &d) const;
};

}
