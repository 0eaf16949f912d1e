#pragma once
// One run of the EFD ICMS/IPI file of a branch and period: the checks, the run's own work
// table on the operator's connection, the blocks in file order, block 0 from what the other
// blocks named, block 9, the occurrences and the save.
#include "fiscal/Sped.h"
#include "fiscal/efd/ApuracaoDoPeriodo.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace db {
class Connection;
class Dataset;
}

namespace fiscal::efd {

// What the operator chose.
struct TOpcoesEFD {
    QString Filial;
    QDate DataIni, DataFim;
    QString Finalidade = QStringLiteral("0");
    QString Contabilista, CRC;
    QString FiltroPorGrupos, FiltroPorProdutos;
    QString Arquivo;
    bool Inventario = false, BlocoK = false, ApenasK200 = false, SubApuracao = false;
};

// Where a run tells its progress; Item may end the run (a cancel raises there).
class TAcompanhamentoEFD {
public:
    virtual ~TAcompanhamentoEFD() = default;
    virtual void Fase(const QString &) {}
    virtual void Preparar(int /*percentual*/, int /*quantidade*/) {}
    virtual void Item() {}
};

class TGeracaoEFD;

// A block of the file: whether the period has it at all, its own check before the run (a
// refusal, empty when none), what it reads before writing, whether it has data (its x001
// indicator) and the lines between its x001 and its x990.
struct BlocoEFD {
    QString bloco;
    std::function<bool(const TGeracaoEFD &)> existe;
    std::function<QString(TGeracaoEFD &)> verificar;
    std::function<void(TGeracaoEFD &)> preparar;
    std::function<bool(TGeracaoEFD &)> temDados;
    std::function<void(TGeracaoEFD &)> escrever;
};
// Blocks B to 1, in file order (block 0 is written last from the codes they named, block 9
// closes the file).
const std::vector<BlocoEFD> &BlocosEFD();

// The codes the lines name, which block 0 must describe.
struct TColetorEFD {
    std::map<QString, bool> Participantes; // code → a branch (transfers) rather than a person
    // Observacoes are the observation codes (0460) of C195 and D195; Informacoes the
    // complementary-information codes (0450) of C110, C500, D100 and D500.
    QSet<QString> Itens, Unidades, Observacoes, Informacoes;
    // the natures of operation of the items (0400); the accounts of the items, the inventory and
    // the CIAP assets (0500); the cost centres of the CIAP assets (0600)
    QSet<QString> Naturezas, Contas, CentrosDeCusto;
    void Participante(const QString &codigo, bool filial = false)
    {
        if (!codigo.trimmed().isEmpty())
            Participantes.emplace(codigo.trimmed(), filial);
    }
    void Item(const QString &numref, const QString &unidade = {})
    {
        if (!numref.trimmed().isEmpty())
            Itens.insert(numref.trimmed());
        if (!unidade.trimmed().isEmpty())
            Unidades.insert(unidade.trimmed());
    }
};

class TGeracaoEFD {
public:
    TGeracaoEFD(db::Connection &conexao, TOpcoesEFD opcoes, TAcompanhamentoEFD *acompanhamento = nullptr);
    ~TGeracaoEFD();
    TGeracaoEFD(const TGeracaoEFD &) = delete;
    TGeracaoEFD &operator=(const TGeracaoEFD &) = delete;

    // The first refusal of the options, in order; empty when the run may start.
    QString Verificar();
    // Fills the run's work tables, temporary tables of this run only: the documents' fiscal rows
    // ("#EFD"), their IPI rows ("#EFDIPI"), the documents of the branch's CIAP assets
    // ("#EFDCIAP"), and, when asked for, the stock by possession and holder on the inventory's
    // day ("#EFDInventario") and at the period's end ("#EFDK200").
    void Preparar();
    // Fills only the documents' fiscal rows and their IPI rows ("#EFD", "#EFDIPI").
    void PrepararDocumentos();
    // Writes every line; raises on a database error or a cancel.
    void Montar();
    // The occurrences in the order the list shows them: NCM, then CST, then the file's own check.
    QStringList Ocorrencias() const;
    bool TemOcorrencias() const { return !ocorrenciasNCM_.isEmpty() || !ocorrenciasCST_.isEmpty() || !ocorrenciasDoArquivo_.isEmpty(); }
    const TEscritorSped &Escritor() const { return escritor_; }
    // Writes the file whole under the name typed; raises, leaving an older file as it was.
    void Salvar() const;
    void ApagarTabelaDeTrabalho();

    // What the blocks read.
    const TOpcoesEFD &Opcoes() const { return opcoes_; }
    db::Connection &Conexao() const { return conexao_; }
    QString TabelaDeTrabalho() const { return tabela_; }
    TEscritorSped &Linhas() { return escritor_; }
    TColetorEFD &Coletor() { return coletor_; }
    TAcompanhamentoEFD &Acompanhamento() { return *acompanhamento_; }
    const std::optional<TApuracaoDoPeriodo> &Apuracao() const { return apuracao_; }
    // The branch's row (names as the file's heading reads them).
    QString Filial(const QString &coluna) const;
    void OcorrenciaNCM(const QString &numref);
    void OcorrenciaCST(const QString &texto);
    void OcorrenciaDoArquivo(const QString &texto);
    // An entry document of a CIAP asset block G listed for the first time; the stamps are
    // written by CarimbarDocumentosDoCIAP, once the file is saved.
    void CarimbarNoCIAP(qint64 idDocEntrada) { carimbosCIAP_ << idDocEntrada; }
    // Stamps those documents with the period, all in one transaction.
    void CarimbarDocumentosDoCIAP();
    // A statement over the work table ("#EFD" in it stands for its name), opened.
    std::unique_ptr<db::Dataset> Consulta(const QString &sql, const std::vector<std::pair<QString, QVariant>> &parametros = {}) const;

private:
    void EscreverBloco0();
    void PreencherTabelaDeTrabalho(const QString &tabela);
    void CriarTabela(const QString &sufixo, const QString &colunas);
    void PreencherTabelaDoCIAP();
    void PreencherEstoque(const QString &sufixo, const QDate &dia, const QDate &data);
    void FiltrarInventario();

    db::Connection &conexao_;
    TOpcoesEFD opcoes_;
    TAcompanhamentoEFD semAcompanhamento_;
    TAcompanhamentoEFD *acompanhamento_;
    TEscritorSped escritor_;
    TColetorEFD coletor_;
    std::optional<TApuracaoDoPeriodo> apuracao_;
    QHash<QString, QVariant> filial_;
    QString tabela_;
    QStringList tabelasCriadas_;
    QStringList ocorrenciasNCM_, ocorrenciasCST_, ocorrenciasDoArquivo_;
    QList<qint64> carimbosCIAP_;
};

// The join of the entry documents `e` of a CIAP asset to their assets `b` and places `lo`, and
// the conditions that make them rows of "#EFDCIAP" for the branch's balance or entries in the
// period (:Filial, :Inicio, :Fim the day after the period): "inner join ... where ...".
QString BensDoCIAPNoPeriodo();

// A whole run: the checks, the lines, the question when occurrences were listed (the function
// says whether to write the file anyway; none means no) and the save. A refusal or an answer of
// No writes nothing; a database error, a cancel or a failed save raise, having written nothing.
enum class TDesfechoEFD { Recusado, Gerado, GeradoComErros, NaoGerado };
struct TResultadoEFD {
    TDesfechoEFD desfecho = TDesfechoEFD::Recusado;
    QString mensagem;
    QStringList ocorrencias;
};
TResultadoEFD ExecutarExportacaoEFD(db::Connection &conexao, const TOpcoesEFD &opcoes, TAcompanhamentoEFD *acompanhamento,
                                    const std::function<bool(const QStringList &ocorrencias)> &gravarComOcorrencias);

// The E110 balances in cents: the balance, the ICMS to collect and the credit carried forward.
struct TSaldosE110 {
    qint64 saldo = 0, aRecolher = 0, credorATransportar = 0;
};
TSaldosE110 SaldosE110(qint64 debitos, qint64 ajustesDeb, qint64 totalAjusteDeb, qint64 estornosCred, qint64 creditos, qint64 ajustesCred,
                       qint64 totalAjusteCred, qint64 estornosDeb, qint64 saldoCredorAnterior, qint64 deducoes);

// The expenses included in the base go, once per document, to the first item at the document's
// rate (rates compared within the amounts' tolerance) with a positive base.
struct TItemComDespesas {
    double aliquota = 0, base = 0, icms = 0;
};
void DistribuirDespesas(std::vector<TItemComDespesas> &itens, double aliquotaDoDocumento, double baseDespesas, double icmsDespesas);

}
