#pragma once
#include "Repositorio/core/Customizacao.h"
#include "Repositorio/core/ParametrosDaRotina.h"
#include "platform/db/Dataset.h"
#include "platform/ui/WidgetEvents.h"

#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <array>
#include <functional>

class QMenu;
class TCompiladorPascal;
class TEdicaoBase;
class TFormBase;
class TInfoTab;
class TJanela;
namespace ui {
class DatasetGrid;
}

// The customisation engine of one window, owned by it: the window's routine (the one its
// requester names, or the one attached to a standard window for the main menu), refused when
// inactive outside debug mode, and the title with the routine's name.
class TLibCamposAgregados : public TCustomizacao {
    Q_OBJECT
public:
    explicit TLibCamposAgregados(QObject *dono);
    ~TLibCamposAgregados() override;

    void Iniciar(QWidget *janela, int *idPrograma = nullptr) override;
    void AoMostrarForm() override;
    void MontarModificacoesDoForm() override;
    void RestaurarDimensoes() override;
    bool EmModoDeDepuracao() const override;
    void DefinirTitulo(const QString &titulo) override;
    void AlterarTitulo(const QString &titulo) override;
    void AtualizarTitulo() override;
    db::Dataset &RotinaDaJanela() override { return qryPrgAgrPorId; }
    // Empty (null) while user-defined fields are not there.
    QStringList *MontarDefinicaoDoCampo(const QString &tabela, const QString &campo, QStringList *lista = nullptr) override;
    QObject *CriarObjetoAgregado(const QString &tipo, const QString &nome, const QStringList &parametros) override;
    QString ObterTipoSQLDoCampo(const QString &tabela, const QString &campo) override;
    void AplicarRedesenhoDoPainel(QWidget *painel) override;

    // The window's script host; raises for a window of no known kind.
    TCompiladorPascal *ObterCompiladorDoForm() const;
    // Closes the window whatever its close handling says: a modal window returns Cancel, any
    // other is freed.
    void ppiForcarFechamentoClick();

    // The mouse entry to the customisation, for administrators only: in debug mode the
    // customisation menu on a right click; on a standard window without routine Shift+Ctrl+right
    // offers a new routine; on a customised window the repository, once there is one.
    void AoApertarMouse(QWidget *sender, ui::MouseButton botao, ui::ShiftState shift, QPoint ponto);
    // Debug mode: the window's containers get the mouse entry too.
    void LigarMenuDeCustomizacao();
    // Debug mode: the window's size and those of its aligned controls and engine grids' columns
    // go to the options when its placement is saved.
    void AoGravarPosicao();
    void AplicarDimensoesGuardadas();
    static void AplicarLargurasDasColunas(ui::DatasetGrid &grid, const QStringList &linhas);
    // The option row of the stored sizes: the window's name without suffix + "LibCamposAgregados".
    QString IdentificadorDasDimensoes() const;
    QStringList Memoria;

    // The customisation menu; its commands act on the control right-clicked last.
    QMenu *ppmFormAgr();
    QWidget *AlvoDoMenu() const { return alvo_; }
    void ipmDefinirTituloClick();

    // A new routine for a window that has none, filed under the folders of the main-menu item
    // that opened it.
    void CriarRotinaParaTela(QWidget *janela);
    int ObterIdLibAgrDeItemDeMenu(const QString &item);
    int ObterPastaDoRepositorio(const QString &legenda, int pai);

    // The control classes whose sizes are never stored nor changed.
    static const QString ControlesSemDimensao;

    // The column type of an aggregated field by its type letter, size and decimals; empty for a
    // letter that has no column.
    static QString TipoDaColunaFisica(const QString &tipo, int tamanho, int decimais);
    // Makes the aggregated field of the current CampoAgr row of `registro` a column of its table
    // on the company connection (inside the caller's transaction, when there is one): added, or
    // its type changed when the catalogue already has it; and, for a field the dictionary does
    // not know, its foreign key to another user table made again. Refused before any statement
    // for an operator who is no administrator, the customisation's own or protected tables,
    // tables of the general database and names that are not plain. Returns the warning of a
    // foreign key that could not be made (the column stays); empty when all was done.
    static QString AtualizarColunaFisica(db::Dataset &registro);
    // The foreign key an aggregated field gets: "RlctoDeCpAgr_<Tabela>_<Nome>".
    static QString NomeDaChaveEstrangeira(const QString &tabela, const QString &campo);

    // CampoAgr's Titulo of an aggregated field, else the dictionary's label; empty when neither.
    static QString ObterTituloDoCampo(const QString &tabela, const QString &campo);
    // "Titulo": TabAgr's title of the entity, else the dictionary's description; any other
    // attribute, or a table known to neither, empty.
    static QString ObterTituloDaTabela(const QString &tabela, const QString &atributo);
    // Whether the column is its table's key: a serial field or the dictionary's key, else the
    // entity's CHAVE.
    static bool EhCampoChave(const QString &tabela, const QString &campo);
    // Whether CampoAgr has the field (with an empty field: any field of the table); the table's
    // name comes back as CampoAgr spells it.
    static bool EhCampoAgregado(QString &tabela, const QString &campo);
    // Sorted, without repeats: every dictionary table and every entity.
    static QStringList MontarListaDeNomesDeTabela();
    // Sorted, without repeats: the dictionary's fields of the table, then its aggregated fields.
    static QStringList MontarListaDeNomesDeCampo(const QString &tabela);

    static QString MontarDeclaracaoDosParametros(const QString &definicao);
    static bool LerMatrizComParametros(const QString &matriz, const QString &nome, QVariant &valor);
    // The values of a name~type~value list ("|" between rows), first 32 rows: "Numérico" a
    // number, "Data" a date and time, any other type the text. `quantidade` is the number of
    // rows, which may exceed 32; a row without three columns raises.
    static void IniciarMatrizComParametros(const QString &texto, std::array<QVariant, 32> &valores, int &quantidade);

    QWidget *Janela() const { return janela_; }
    db::Dataset qryPrgAgrPorId{QStringLiteral("qryPrgAgrPorId")};

    // The definition of a dataset's field: that of the table its statement reads.
    QStringList *ObterDefinicaoDoCampo(const db::Field &campo, QStringList *lista = nullptr);
    // Whether the dataset's one master parameter is compared with this field in its statement.
    static bool eChaveEstrangeira(const db::Field &campo, db::Dataset &dados);

    // -- descriptors and dataset hooks --
    // "<grid name>.<field name>" of the columns whose footer shows their total.
    QStringList ColunasTotalizadas;
    // The footer handler of a grid with totalised columns.
    void AtualizarRodapeDaGrade(QWidget *grade);
    // The descriptor the engine keeps for a table, by name (also as a valid identifier).
    TInfoTab *ObterInfoTab(const QString &tabela) const;
    // The descriptor of the table the dataset's statement reads.
    TInfoTab *ObterInfoTabDoDataSet(const db::Dataset &dados) const;

    // -- lookups and assumed values --
    // The field's lookup dataset of that prefix ("Lkp", "LkpAux", "VlAs"; empty: any), made from
    // `sql` when there is none and `sql` is not empty; null otherwise.
    db::Dataset *ObterLookupQuery(db::Field &campo, const QString &prefixo, const QString &sql);
    // Whether a value the lookup's parameters come from has changed since it was opened.
    bool VerificarSeValorOrigemDeParametroAlteradoLookupQuery(db::Dataset &consulta);
    // Empty for a comma list of exactly one item, else the text as it is.
    static QString DescartarListaDeUmValor(const QString &valores);
    // The edit mask of a field's Máscara: a mask column named by it, else the text; "X" as "a".
    static QString ObterMascaraDoCampo(const QString &texto);

    // -- aggregated objects --

    // -- routines --

    // -- panels and grids --
    // One field, or an aggregated object without field, to be shown; the caller has found its
    // lookup datasets.
    struct TItemParaExibir {
        db::Field *campo = nullptr;
        int tamanho = 0;   // of an item without field
        QString tabela, descricao, valoresAssumidos;
        QStringList parametros;     // name=value
        QObject *objeto = nullptr;  // the aggregated object named by NomeDoObjeto, when any
        db::Dataset *consulta = nullptr, *consultaAuxiliar = nullptr;
    };
    // The label and controls of one field at `posicao` (from 1) of `quantidade` fields laid out
    // in columns on `conteiner`, whose tag holds the top of the current row.
    void ExibirCampoNoPainel(const TItemParaExibir &item, db::DataSource *fonte, QWidget *conteiner, int posicao,
                             int quantidade, bool margens);
    // The field as a column of the grid, after the column titled `colunaAnterior` (else last),
    // with its hidden editor.
    void ExibirCampoNoGrid(const TItemParaExibir &item, ui::DatasetGrid &grade, const QString &colunaAnterior);
    // "edDe<Campo>Em<Tabela>" (a label "lbDa" + that) followed by the suffix; from the item's
    // NomeDoObjeto without field, made free among the control's owner's components.
    QString ObterNomeDoControle(QWidget *controle, db::Field *campo, const QString &sufixo,
                                const TItemParaExibir *item = nullptr) const;
    // Reopens the lookup dataset of a lookup combo and reloads its list.
    void ReabrirTabelaDePesquisa(QWidget *combo);
    // Handlers of the controls made here.
    void DoImagemDblClick(QObject *sender);
    void DoMemoCustomDlg(QObject *sender);
    void DoControleChange(QObject *sender);
    // The dataset and data field of a data-aware control of the known classes; null otherwise.
    static db::Dataset *ObterDataSetDoControle(QWidget *controle, QString &campo);


private:
    // -- private: descriptors and dataset hooks --

    // -- private: lookups and assumed values --

    // -- private: aggregated objects --

    // -- private: routines --

    // -- private: panels and grids --
    QWidget *JanelaDosControles(QWidget *conteiner) const;
    void PrepararControle(QWidget *controle, QWidget *pai, db::Field *campo, const QString &sufixo,
                          const TItemParaExibir &item, bool soExibir);
    void LigarMudanca(QWidget *controle);
    void DoGradeComImagemDblClick(QWidget *grade);
    ui::Event<QWidget *>::Handler duploCliqueDaGrade_;
    ui::Event<QWidget *>::Handler rodapeDaGrade_;

    using TManipuladorDoMouse = ui::Event<QWidget *, ui::MouseButton, ui::ShiftState, QPoint>::Handler;
    void LigarMouse(QWidget *controle);
    int NumeroDaRotina() const;

    QPointer<QWidget> janela_;
    TManipuladorDoMouse mouse_;
    TManipuladorDoMouse mouseDaJanela_;
    QPointer<QWidget> alvo_;
    QPointer<QMenu> menu_;
    bool posicaoLigada_ = false;
    TJanela *janelaBase_ = nullptr;
    TEdicaoBase *edicao_ = nullptr;
    TFormBase *formBase_ = nullptr;
    QString titulo_;
    QString sufixo_;
    bool comTitulo_ = false;
};

// Every window gets this engine from now on.
void RegistrarCustomizacao();

// A value of the name=value text an Opções row keeps under `identificador`; empty when none.
QString LerValorDeOpcao(const QString &identificador, const QString &nome);
// Sets one value of that text, creating the row when there is none.
void GravarValorDeOpcao(const QString &identificador, const QString &nome, const QString &valor);
// The comma text with `nome` set to `valor` (added at the end when missing).
QString AlterarValorDeParametro(const QString &nome, const QString &valor, const QString &texto);

// The routine attached to a standard window for when the main menu opens it ("id" of the
// option "<janela>ChamadoDoMenuPrincipal"); 0 when none or not a number.
int ObterIdPrgAgrChamadoDoMenuPrincipal(const QString &janela);
void GravarIdPrgAgrChamadoDoMenuPrincipal(const QString &janela, int idPrgAgr);

// Opens the customisation repository on a routine; none until the repository is there.
using TAbrirRepositorioDeCustomizacao = std::function<void(int idPrgAgr)>;
void DefinirAbrirRepositorioDeCustomizacao(TAbrirRepositorioDeCustomizacao abrir);
bool AbrirRepositorioDeCustomizacao(int idPrgAgr);

// The Ordem of the last item (folder or routine) of a repository folder; 0 is the root.
int ObterUltimaOrdemDaPastaPorId(int idLibAgr);
// A menu caption without its accelerator ("&Tabela" gives "Tabela", "&&" stays one "&").
QString RetirarAtalhoDaLegenda(const QString &legenda);

// Tables the customisation never offers: its own, and those holding operators, their rights,
// passwords, options and logs.
const QStringList &TabelasProtegidas();
bool TabelaProtegida(const QString &tabela);
// Sorted: the main entities (not item tables; a characteristics table only with added fields)
// and the dictionary's tables that have a key and are not item tables, less the protected ones.
QStringList ObterNomesDeTabelasPrincipais();
