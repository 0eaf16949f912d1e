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
class TFonteDeTabelas;
class TFormBase;
class TInfoTab;
class TJanela;
struct TInfoCampoDicionario;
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
    // The lookup dataset "ds" + prefix + <campo> of `sql`, owned by `dono` (an old one of that
    // name goes first, with its lookup field), on the operator's company connection, read-only,
    // its parameters "<Campo>Em<Tabela>" bound from the window's datasets at each opening. With
    // `criarCampoLookup`, two or more columns and `dono` still closed, `dono` gets the lookup
    // field "fn" + prefix + <campo> (component "cn" + prefix + <campo>) showing the first column
    // by the last. Null for an empty sql; null after a warning for a statement that is not one
    // SELECT or a parameter naming no known column.
    db::Dataset *CriarLookupQuery(const QString &sql, db::Dataset &dono, const QString &campo, const QString &prefixo,
                                  bool criarCampoLookup);
    db::Dataset *CriarLookupQuery(const QString &sql, db::Field &campo, const QString &prefixo, bool criarCampoLookup);
    // The field's list of assumed values "ds" + prefix + <campo>: a local dataset owned by the
    // field's dataset with one row per non-empty item; none (null) for an empty text, one
    // beginning with "*" or a single item.
    static db::Dataset *CriarListaDeValoresAssumidos(const QString &valores, db::Field &campo, const QString &prefixo);
    // Splits "<Campo>Em<Tabela>" at the first "Em", left to right, after which a field
    // definition is found; false when none is.
    bool ObterTabelaCampo(const QString &nome, QString &tabela, int &decimais, int &tamanho, QString &tipo,
                          QString &campo);
    // The before-open handler of every lookup dataset: the data module's, then each parameter
    // takes the current value of its column in the dataset of its table (cleared when closed).
    void DoBeforeLookupQueryOpen(db::Dataset &consulta);
    // "select [desc],[key] from [table] order by [desc]" of a dictionary field related to a
    // dictionary table; empty otherwise.
    static QString MontarLookupQueryDoDicionario(const TInfoCampoDicionario &campo);
    // The entity object whose datasets the lookups of a record window read (not owned; null: none).
    void DefinirEntidadeDaJanela(TFonteDeTabelas *entidade) { entidadeDaJanela_ = entidade; }

    // -- aggregated objects --

    // -- routines --

    // -- panels and grids --


private:
    // -- private: descriptors and dataset hooks --

    // -- private: lookups and assumed values --
    // The dataset a lookup's parameter reads its table from: the entity owning the lookup's
    // owner, else the window's entity; null when neither has it.
    db::Dataset *DataSetDaTabelaDoParametro(db::Dataset &consulta, const QString &tabela) const;
    TFonteDeTabelas *entidadeDaJanela_ = nullptr;

    // -- private: aggregated objects --

    // -- private: routines --

    // -- private: panels and grids --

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
