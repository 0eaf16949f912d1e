#pragma once
#include "Cb/Lancamentos.h"
#include "Repositorio/forms/edicao/EdicaoBase.h"

#include <QVariant>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TDBDataHora;
class TDBEdicao;
class TDBEdicaoPesquisa;
class TGradeEdicao;
class TwwDBComboBox;

// One bank entry (DIARIO): its date, direction, value and account, payee, document and cheque,
// its categories, and the destination side of a transfer between two accounts. Mode 2 is the
// maintenance window, any other the entry window.
class TEdicaoLancamentoBancario : public TEdicaoBase {
    Q_OBJECT
public:
    TEdicaoLancamentoBancario(QWidget *dono, int modo, std::unique_ptr<TSolicitante> solicitante = {});

    const int Modo;
    // The cash desks turn it off: their own documents go with their operation.
    bool GerarDocumentosDeCaixa = true;
    bool CamposDeCheque = false;

    db::Dataset qryCategorias{QStringLiteral("qryCategorias")};
    db::DataSource dtsCategorias{&qryCategorias};
    db::Dataset qryTransferencia{QStringLiteral("qryTransferencia")};
    db::DataSource dtsTransferencia{&qryTransferencia};
    db::Dataset qryEstaCancelado{QStringLiteral("qryEstaCancelado")};
    db::Dataset qryDocumentoBancario{QStringLiteral("qryDocumentoBancario")};
    db::Dataset qryContaDestino{QStringLiteral("qryContaDestino")};
    db::Dataset qryContas{QStringLiteral("qryContas")};
    db::Dataset VerificaOrigem{QStringLiteral("VerificaOrigem")};

    TDBChave *edtNumlan = nullptr;
    TDBDataHora *edtData = nullptr;
    TwwDBComboBox *cbxMovimento = nullptr;
    TDBEdicao *edtValor = nullptr;
    TDBEdicao *edtConta = nullptr;
    TDBEdicaoPesquisa *cbxConta = nullptr;
    QCheckBox *chkTransferencia = nullptr;
    QGroupBox *gbxTransferencia = nullptr;
    TDBEdicao *edtContaDestino = nullptr;
    TDBEdicaoPesquisa *cbxContaDestino = nullptr;
    TDBEdicao *edtCoddocDestino = nullptr;
    TDBEdicao *edtNumdocDestino = nullptr;
    QLabel *lblFavorecido = nullptr;
    TDBEdicao *edtFavorecido = nullptr;
    QGroupBox *gbxDocumento = nullptr;
    TDBEdicao *edtCoddoc = nullptr;
    TDBEdicaoPesquisa *cbxCoddoc = nullptr;
    TDBEdicao *edtNumdoc = nullptr;
    TDBEdicao *edtChcomp = nullptr;
    TDBEdicao *edtChbanco = nullptr;
    TDBEdicao *edtChagencia = nullptr;
    TGradeEdicao *grdCategorias = nullptr;
    TDBEdicao *edtHistorico = nullptr;
    TDBDataHora *edtDataPgto = nullptr;
    TDBEdicao *edtAgrupamento = nullptr;
    TDBEdicao *edtTicado = nullptr;

    // The page "Contabilização": the journal entry the save writes with the entry, or, for an
    // entry that paid documents, the links whose settlement posts it.
    QTabWidget *pgcPaginas = nullptr;
    QWidget *tbsContabilizacao = nullptr;
    QPushButton *lnkRecalcular = nullptr;
    QLabel *lblVinculos = nullptr;
    QTableWidget *grdLancamentos = nullptr;
    QLabel *lblDestino = nullptr;
    QTableWidget *grdLancamentosDestino = nullptr;
    // "Recalcular lançamentos": the lines built again from the entry as it stands now.
    void RefazerLctos();
    // "Tabela: <kind> Id: <numint>" of every document and instalment the entry paid, "; " apart.
    QString ListarVinculos();

    // The box of the transfer, as the save reads it.
    bool TransferenciaMarcada() const;
    void DefinirTransferencia(bool marcada);

    // The categories follow a new value of the entry.
    void RedistribuirClassificacao();
    // The payee's default category (CADASTRO.Contaev) becomes the entry's one category, unless
    // the categories grid holds rows and is enabled.
    void FavorecidoAlterado();
    // "O total do valor distribuído pelas categorias não bate com o total do documento".
    void ConferirTotalDasCategorias();
    // The entry's rule and template errors met by the save are shown once, after the commit or
    // the rollback.
    void GravarRegistro(bool mostrarErros, QString &mensagem, int *chave, bool restaurar) override;

protected:
    void AntesDeGravarRegistro() override;
    void AposGravarRegistro() override;
    void AntesDeExcluirRegistro() override;
    void AtualizarControles() override;

private:
    void MovimentoAlterado();
    void TransferenciaClicada();
    void DocumentoAlterado();
    void NumeroDeixado();
    void GuardarUltimosValores();
    void PrepararDestino();
    // The entry's journal lines, built again from the row, its categories and its destination.
    bool TemVinculos();
    void MontarLancamentos();
    void GravarLancamentos(int numlan);
    void ExcluirLancamentos(int numlan);
    void GravarDocumentosDoCaixa(int numlan);
    QString ParametroDaEmpresa(const char *coluna) const;
    void ConferirContaDoOperador();

    struct {
        QVariant Conta, Documento, Data, Movimento;
    } ultimos_;
    bool ajustando_ = false;
    bool novo_ = false;
    QString autorizador_;
    std::vector<TLinhaContabil> linhas_, linhasDestino_;
    bool montado_ = false;
    bool refazer_ = false;    // the operator asked for the lines: an older entry gets them too
    bool preparado_ = false;  // the page has shown the lines of the entry loaded or new
    void MostrarContabilizacao();
    void MostrarLinhas(const std::vector<TLinhaContabil> &linhas, const std::vector<TLinhaContabil> &destino);
    // The lines as the grids show them; the operator's edits there are kept (and validated) at the
    // save instead of lines built anew, until the lines are recalculated or the entry reloaded.
    std::vector<TLinhaContabil> exibidas_, exibidasDestino_;
    bool editadas_ = false;
    bool mostrando_ = false;
    void LinhaDaGradeAlterada();
    std::vector<TLinhaContabil> LinhasDaGrade(QTableWidget *grade, const std::vector<TLinhaContabil> &exibidas) const;
    void IncluirLinha(QTableWidget *grade);
    void ExcluirLinha(QTableWidget *grade);
    void PaginaAtivada(int indice);
    // the accounts the operator may use; the destination of a transfer is any active account
    QStringList contasLiberadas_;
    bool contasRestritas_ = false;
    QDate dataExcluida_;
    int numlanExcluido_ = 0;

public:
    // The accounting of the company's finance: "S" posts, "O" posts always, "N" never.
    QString Contabilizacao;
    bool UsarSCP = false;
    // "S" in UsarCentroDeCustoNaCtb: the grids show each line's cost centre
    bool UsarCentroDeCusto = false;
    const std::vector<TLinhaContabil> &Lancamentos() const { return linhas_; }
    // The operator changed the lines shown: the save keeps his lines.
    bool LinhasEditadas() const { return editadas_; }

protected:
    void AposExcluirRegistro() override;
};

// The window of the menus: one at a time, shown as an MDI child of the main window.
void AbrirEdicaoLancamentoBancario(int modo, std::unique_ptr<TSolicitante> solicitante = {});

// The creator user programs reach the editor by ("EdicaoLancamentoBancario"): the parameter
// "Modo=Manutenção" gives the maintenance mode, anything else the entry mode; refused
// ("Operador sem permissão para a opção '<item>'") where the operator's menu would not take
// him. The window comes unshown, as a dialog: "OK" saves and closes, "Cancelar" closes.
QWidget *EdicaoLancamentoBancario(const QVariantList &parametros, int quantidade);
// 2 for a "Modo" parameter of "Manutenção" (letter case ignored), 1 otherwise.
int ModoDosParametros(const QVariantList &parametros, int quantidade);
