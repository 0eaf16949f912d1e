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
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QTabWidget;
class TCompiladorPascal;
class TListaDeCamposEditaveis;
class TObjetosAgregados;
class TEdicaoBase;
class TFonteDeTabelas;
class TFormBase;
class TInfoTab;
class TInfoCmp;
class TCampoEditavel;
class TObjTabela;
class TJanela;
namespace db {
class DataSource;
}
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
    TObjetoAgregado *CriarObjetoAgregado(const QString &tipo, const QString &nome, const TArgumentosDoObjeto &argumentos) override;
    void DisponibilizarParaExibicao(db::Dataset &dados) override { CriarObjetosDosCamposDoDataSet(dados); }
    void AcrescentarCamposAgregadosDoScript(db::Dataset &dados) override;
    QString ObterTipoSQLDoCampo(const QString &tabela, const QString &campo) override;
    void AplicarRedesenhoDoPainel(QWidget *painel) override;

    // The window's script host; raises for a window of no known kind.
    TCompiladorPascal *ObterCompiladorDoForm() const;
    // Closes the window whatever its close handling says: a modal window returns Cancel, any
    // other is freed.
    void ppiForcarFechamentoClick();
    // "Editar modificações": the screen's stored changes, the control clicked standing out.
    void ppiEditarModificacoesClick();
    // "Definir campos para exibição": the fields of the control clicked.
    void ppiDefinirCamposParaEdicaoClick();
    void ppiRedesenharPainelClick();
    // "Redesenhar painel": the designer on the control clicked (a generic edit screen's window
    // stands for its base panel); on OK the text is stored, applied and the tab order renumbered.
    // True when a redesign was stored.
    bool RedesenharPainel();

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
    // The panel the menu's panel commands act on: the control clicked, and for the window of a
    // generic edit screen or a routine-built screen its base panel, which holds its fields.
    QWidget *PainelDoMenu() const;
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
    // With a field object, one of another type than integer is no key.
    static bool EhCampoChave(const QString &tabela, const QString &campo, const db::Field *objeto = nullptr);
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
    // Enters the descriptor of a dataset in the engine's list under the table's name, the engine
    // taking it; raises when the list already has that table.
    TInfoTab &AcrescentarInfoTab(const QString &tabela, std::unique_ptr<TInfoTab> info);
    // Frees every descriptor, putting back the handlers their datasets and fields had.
    void LimparTabelas();
    QStringList NomesDasTabelas() const;

    // The hooks the descriptors install: each runs the handler the dataset or field had first.
    void DoAfterOpen(db::Dataset &dados);
    void DoAfterOpenInfoTab(db::Dataset &dados, TInfoTab &info);
    void RessincronizarInfoTab(TInfoTab &info);
    void DoAfterInsert(db::Dataset &dados);
    void DoBeforeDelete(db::Dataset &dados);
    void DoAfterDelete(db::Dataset &dados);
    // An insert nothing was typed in, posted from a grid of the window, is cancelled: with an
    // error in debug mode, else silently (EAbort).
    void DoBeforePost(db::Dataset &dados);
    void DoAfterPost(db::Dataset &dados);
    void DoBeforeCancel(db::Dataset &dados);
    void DoAfterCancel(db::Dataset &dados);
    void OnChange(db::Field &campo);
    void OnValidate(db::Field &campo);
    // Cancels an insert in which no value changed (an empty new line of a grid being left).
    bool CancelarInclusaoVazia(db::Dataset &dados) override;
    // The footer handler of every grid of the window whose dataset is open.
    void AtualizarRodapes();
    // Titles and masks of the aggregated fields of the table the dataset reads.
    void AplicarPropriedadesDosCampos(db::Dataset &dados);
    // The fields' assumed values: 'i' after an insert, 'v' on a change, 'p' before a post.
    void AplicarValoresAssumidos(TInfoTab &info, char modo);
    // The entity's bound procedures of a kind ("Validação", "Propagação", "Cálculo") for a
    // table (and field); none while the window has no entity.
    std::function<void(const QString &tipo, db::Field *campo, const QString &tabela)> ExecutarProcedimentosDaEntidade;
    // The handlers the descriptors install (TInfoTab::Evento order; true: OnChange).
    db::Event<db::Dataset &>::Handler GanchoDoDataSet(int evento);
    db::Event<db::Field &>::Handler GanchoDeCampo(bool aoAlterar);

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
    // The window's aggregated objects, a child of the engine.
    TObjetosAgregados *const ObjetosAgregados = CriarListaDeObjetosAgregados(this);
    static TObjetosAgregados *CriarListaDeObjetosAgregados(TLibCamposAgregados *motor);
    // One object of type "TField" per field of the dataset, in field order, named the
    // dataset's name + "." + the field's name as an identifier, its first argument the field.
    void CriarObjetosDosCamposDoDataSet(db::Dataset &dados);
    // Places one field on a panel (ordem 1 and above) or takes it off (below 1).
    void AtribuirCampoEditado(const QString &tabela, const QString &campo, int ordem, const QString &parametros,
                              const QString &painel);
    // The same on the "TField" object "<tabela>.<campo>" (exact name); none: nothing happens.
    void AtribuirCampoEditadoNosObjetos(const QString &tabela, const QString &campo, int ordem,
                                        const QString &parametros, const QString &painel);
    // A "Campo editado" row of the window's routine on the object "<Tabela>.<Campo>" its
    // parameters name (case ignored): its "Painel" and "Ordem". False when no object has the name.
    bool AtribuirLinhaDeCampoEditadoAoObjeto(const QString &painel, int ordem, const QString &parametros);
    // The fields of a panel, by order. `dosObjetos`: new items, owned by the list, from the
    // aggregated objects the panel shows; otherwise the editable fields the engine keeps.
    TListaDeCamposEditaveis MontarListaDeCamposParaEditarNoPainel(const QString &painel, bool dosObjetos);
    // The window's dataset of that name, case ignored; null when none.
    db::Dataset *ObterDataSetDaJanela(const QString &nome) const;

    // -- routines --
    // The script text of the routine `rotina` is positioned on (a PrgAgr row): the header made
    // from the row (and, for an SQL procedure, from its bound fields `parametros`, PrgAgrPar
    // rows, or null) followed by what the user wrote after the marker of its kind; an empty
    // `fonte` takes the row's Fonte, a blank one the template of its kind. `completar` receives
    // the declared parameters. Raises without a routine row.
    QString ConstruirScript(db::Dataset *rotina, db::Dataset *parametros, const QString &fonte,
                            QStringList *completar = nullptr, QObject *entidade = nullptr);
    // The generated header alone; every line ends with a line break.
    QString MontarCabecalhoDoScript(db::Dataset *rotina, db::Dataset *parametros, const QString &fonte,
                                    QStringList *completar = nullptr, QObject *entidade = nullptr);
    // The code templates; "<nome>" and "<tabela>" stand for the routine's name and table.
    static const QStringList &StoredProcedureBase();
    static const QStringList &TriggerBase();
    static const QStringList &FunctionBase();
    static const QStringList &ViewBase();
    static const QStringList &PascalBase();
    static const QStringList &UnitAutoEdicaoBase();
    // The sub-items of "Definir eventos": one per script event of `alvo`, in the host's order;
    // the parent is captioned "Definir evento" when it has exactly one.
    void MontarItensDeEventos(QMenu *pai, QWidget *alvo);
    void ppiDefinirEventoClick(QObject *sender);
    // Opens the code editor at the events of that caption; a host without source gets the
    // routine's script text first (not stored).
    void DefinirEvento(const QString &legenda);
    // The double click of the grids and the click of the buttons the engine builds, fired to
    // the script host; their errors pass on, and a grid whose event failed loses the handler.
    void DoGradeDblClick(QWidget *sender);
    void DoBotaoClick(QWidget *sender);
    // Copies the routine with what belongs to it under the first free name "<Nome><n>" (n from
    // 2) of its language, in one transaction on the company connection; returns the copy's
    // idPrgAgr. Without `manterEstado` the source gets the state of the two source flags and the
    // copy that of the two copy flags.
    int DuplicarPrgAgr(int idPrgAgr, bool manterEstado, bool origemAtiva, bool origemEmDepuracao, bool copiaAtiva,
                       bool copiaEmDepuracao, QObject *entidade = nullptr);
    // Deletes the routine with what belongs to it (its report and folder stay) and an SQL
    // routine's database object, when there is one of its kind, in one transaction.
    void ExcluirPrgAgr(int idPrgAgr);
    // Drops an SQL routine's object only when the database holds one of that name and kind.
    static void ExcluirObjetoDaRotinaSQL(const QString &nome, const QString &tipo, db::Connection &conexao);
    // Drops and creates again the database object of an SQL routine from its script. The
    // SQLite database has no procedures, functions nor T-SQL triggers: those are refused naming
    // the routine, before any statement; views are made.
    static void RecriarObjetoDaRotina(const QString &nome, const QString &tipo, const QString &script,
                                      db::Connection &conexao);
    // Whether the database of the connection can hold an object of that kind.
    static bool ObjetoDaRotinaSuportado(const QString &tipo, const db::Connection &conexao);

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

    // -- datasets and entities --
    // The field an aggregated field's Tipo gives, its decimals deciding between integer and
    // floating point; false for a letter that has none.
    static bool TipoDoCampoAgregado(const QString &tipo, int decimais, db::FieldType &tipoDoCampo);
    // The field a dictionary letter gives: "N" is an integer up to 9 digits without decimals,
    // "S" always, other numbers floating point; false for "R" (no field) and unknown letters.
    static bool TipoDoCampoDoDicionario(char letra, int tamanho, int decimais, db::FieldType &tipoDoCampo);
    // A table's key: the dictionary's serial field, else its key field, else TabAgr's CHAVE.
    static QString ObterCampoChave(const QString &tabela);
    // The column of an item table that holds its master's key, and the item mode ("1-1", "1-n").
    static QString ObterChaveDeItem(const QString &tabela, QString &modo);
    static QString ObterTabelaMestre(const QString &tabela);
    // TabAgr's NUMERO, negative when the dictionary knows the table too; 0 when none.
    static int ObterNumeroDaTabela(const QString &tabela);
    // The window's data source of a table (by the statement's table) or of a dataset (by its
    // name); null when none.
    db::DataSource *ObterDataSource(const QString &nome, bool peloNomeDoDataSet);
    // Whether the dataset is one of the record-editing window's own.
    bool PertenceAJanelaDeEdicao(const db::Dataset &dados) const;
    // Prepares a dataset of a customised table: the dictionary's and the aggregated fields, the
    // key columns and the table's descriptor; a dataset whose statement lists its columns, or
    // that is open with the columns it read, gets the descriptor only.
    void AcrescentarCamposAgregados(db::Dataset &dados, const QString &tabela, const QString &chave);
    // The same for a table of an entity, which always gets its descriptor: a table without
    // aggregated fields (most of the dictionary's) is watched for its own columns.
    void AcrescentarCamposDaEntidade(db::Dataset &dados, const QString &tabela, const QString &chave);
    // The aggregated fields only, on a dataset whose statement reads "*".
    void AcrescentarApenasCamposAgregados(db::Dataset &dados);
    // Makes or completes the field of the current CampoAgr row of `linha` on `dados`.
    db::Field *AgregarCampo(db::Dataset &linha, db::Dataset &dados, db::Field *existente);
    // Makes the field of a dictionary field; false for one that has none ("R").
    bool AgregarCampo(const TInfoCampoDicionario &campo, db::Dataset &dados);
    // The entity the engine serves (its record window's, or its own); binding one empties the
    // table list, which the entity fills again.
    TObjTabela *ObjTabela() const;
    void VincularObjTabela(TObjTabela *entidade);
    void AtualizarValoresBaseDaEntidade() override;
    // A field of the entity may be edited on a panel: no key, no item link, of a known mode
    // and, on a record window, not a dictionary field of its own design.
    static bool CampoPodeSerEditado(const TInfoCmp &info, bool janelaDeEdicao);
    // The window's editable fields, placed by the routine's "Campo editado" rows (or those
    // rows given to the aggregated objects, on a window that keeps no such list).
    void MontarListaDeCamposEditaveis();
    // The list's half of placing one field; false when the window keeps no list.
    bool AtribuirCampoEditadoNaLista(const QString &tabela, const QString &campo, int ordem, const QString &parametros,
                                     const QString &painel);
    void AcrescentarCamposEditaveisDoPainel(TListaDeCamposEditaveis &lista, const QString &painel) const;
    TListaDeCamposEditaveis ObterCamposEditaveisSemPainel(const QString &tabela) const;
    // What the panels need of an editable field: its parameters, object and lookups.
    TItemParaExibir ItemParaExibir(const TCampoEditavel &campo);
    // The fields the routine places on a container, as controls or grid columns.
    void AcrescentarComponentesNoPainel2(QWidget *conteiner, bool dosObjetos);
    // For each item table of `tabela` (TabAgr's ITEM_DE; "1-n" first, then by title): a tab of
    // `guias` (made on `painelBase` the first time) or a side panel of `pai` for "1-1", a grid
    // below `base` or beside `pai` for "1-n"; each then gets its own item tables inside.
    // `nomes` receives each table with its container; `modo` is the screen's start mode.
    void AgregarEdicaoDasTabelasRelacionadas(const QString &tabela, const QString &modo, QWidget *painelBase,
                                             QTabWidget *&guias, bool &guiasCriadas, QList<QPair<QString, QWidget *>> &nomes,
                                             QWidget *&base, QWidget *pai);
    // The fields of one table on a container of a generic edit screen, in a grid as columns.
    void AcrescentarComponentesNoPainelDeAutoEdicao(QWidget *conteiner, const TListaDeCamposEditaveis &itens, bool margens);
    // The generic edit screen's own panels by its start mode: the item tables' containers, then
    // the entity's fields without a panel, then each item table's fields in its container.
    void MontarAutoEdicao();

    // -- popup menu --
    // Before the customisation menu shows: the target flashed and the items set for its kind.
    // A control the customisation cannot change raises "Painel '<nome>' não pode ser modificado".
    void ppmFormAgrPopup();
    // The control painted yellow for half a second, its look put back by a timer; only
    // windows, panels, scroll boxes, group boxes and grids change.
    static void DestacarControle(QWidget *controle);

    // -- design actions --
    // The first name the window owns no component of: base, base_1, base_2, ...
    QString ObterNomeLivre(const QString &base) const;
    // One FormAgr row of the routine for the menu's target, ordered after the last modification.
    // Interactive: the parameters start with a free "NovoPainel" and go through the parameter
    // dialog (Cancel stores nothing; a new panel that breaks a placement rule reopens it with
    // the values entered), and the row is built on the window at once; row and building go
    // in one transaction, so that a failure stores nothing.
    void AcrescentarModificacao(const QString &tipo, const QString &parametrosIniciais, bool interativo);
    // Raises the first placement rule a new panel ("Acrescentar painel") breaks; other kinds pass.
    static void ValidarNovoPainel(QWidget *alvo, const QString &tipo, const QString &parametros);
    void ppiAcrescentarPainelClick();
    void ppiPainelComGuiasClick();
    void ppiNovaGuiaClick();
    // The fixed size of the target's splitter pair handed to the other container, and stored;
    // a target without a pair changes nothing and stores nothing.
    void ppiFixarDimensaoClick();
    // The grid's column widths fixed or freed, kept in its one "Ajustes em grid" row.
    void ppiFixarLarguraDaColunaClick();
    // Debug mode: the window's resize handler (its own one first). The redesigned panels are
    // stored once the resizing has settled, and when the window is hidden, not on every event.
    void DoFormResize(QWidget *sender);
    // The wait after the last resize before the redesigns are stored.
    static constexpr int EsperaDoRedimensionamento = 400;

    // -- fields shown on panels --
    // One field the field-display editor may offer: "<tabela>.<campo>" (on other windows the
    // name of a "TField" object), its definition lines and the display parameters chosen for it.
    struct TCampoParaExibicao {
        QString chave;
        QStringList definicao;
        QStringList formAgr;
    };
    using TListaDeCamposParaExibicao = std::vector<TCampoParaExibicao>;
    // The fields the window may show on its panels, with "Parent" and "TabOrder" of those the
    // customisation already shows; a field a control of the window's own design shows is left out.
    void MontarListaDeCamposParaExibicao(TListaDeCamposParaExibicao &lista);
    // The parameter lines of the field's "Campo editado" row on the panel; empty when none.
    QStringList ObterParametrosDoCampoEditado(const QString &tabela, const QString &campo, QWidget *painel);
    // The chosen fields become the panel's "Campo editado" rows, Ordem 10, 20, ..., in one
    // transaction; the window's placements change only once the rows are stored.
    void GravarCamposEditados(const TListaDeCamposParaExibicao &lista, QWidget *painel);
    void GravarRedesenhoDoPainel(const QString &texto, QWidget *painel);
    // The panel's controls built again from its stored rows, and its redesign applied.
    void ReconstruirPainel(QWidget *painel);
    // A dataset stands for each of its fields, a field for its "TField" object, a text for the
    // object of that name; each goes after the objects already on the panel.
    void AgregarObjetoParaExibicao(QWidget *painel, const QVariant &objeto, const QStringList &parametros = {}) override;
    void AgregarObjetoAoPainel(QWidget *painel, const QString &nome, const QStringList &parametros = {});
    // The panel built again from the aggregated objects.
    void ExibirObjetos(QWidget *painel) override;
    // Takes off what the engine built on the container before it builds it again.
    void RemoverControlesAgregados(QWidget *conteiner);
    // An "edDe" control, or a panel one of the routine's modifications created.
    bool EhControleAgregado(QWidget *controle);
    static bool GradeTemEditorAgregado(const ui::DatasetGrid &grade, const QString &campo);
    // The table, field, parent, tab order and dataset name of a data-aware control.
    static bool ObterCampoDoControle(QWidget *controle, QString &tabela, QString &campo, QWidget *&pai, int &ordem,
                                     QString &dataSet);


private:
    // -- private: descriptors and dataset hooks --
    std::array<db::Event<db::Dataset &>::Handler, 8> ganchosDoDataSet_;
    db::Event<db::Field &>::Handler ganchoAoAlterar_, ganchoAoValidar_;
    // Sorted by name without regard to case; after the hooks, so it goes first.
    std::vector<std::pair<QString, std::shared_ptr<TInfoTab>>> tabelas_;

    // -- private: lookups and assumed values --
    // The dataset a lookup's parameter reads its table from: the entity owning the lookup's
    // owner, else the window's entity; null when neither has it.
    db::Dataset *DataSetDaTabelaDoParametro(db::Dataset &consulta, const QString &tabela) const;
    TFonteDeTabelas *entidadeDaJanela_ = nullptr;

    // -- private: aggregated objects --

    // -- private: routines --
    // The line of the table parameter of a PrgAgrPar row (without the comma).
    QString DeclaracaoDoParametro(db::Dataset &parametro, bool &saida);

    // -- private: panels and grids --
    QWidget *JanelaDosControles(QWidget *conteiner) const;
    void PrepararControle(QWidget *controle, QWidget *pai, db::Field *campo, const QString &sufixo,
                          const TItemParaExibir &item, bool soExibir);
    void LigarMudanca(QWidget *controle);
    void DoGradeComImagemDblClick(QWidget *grade);
    ui::Event<QWidget *>::Handler duploCliqueDaGrade_;
    ui::Event<QWidget *>::Handler rodapeDaGrade_;

    // -- private: datasets and entities --
    QPointer<TObjTabela> objTabela_;
    // Null until the window is shown; only record windows and generic edit screens keep one.
    std::unique_ptr<std::vector<std::unique_ptr<TCampoEditavel>>> camposEditaveis_;
    std::vector<std::unique_ptr<db::DataSource>> fontesCriadas_;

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

    // -- private: popup menu --
    QAction *ItemDoMenu(const QString &nome) const;
    bool TemCamposParaExibir() const;

    // -- private: design actions --
    // After a build in debug mode: DoFormResize becomes the window's resize handler, once.
    void LigarRedimensionamento();
    // Every "Redesenho de painel" row of the routine whose control is on the window takes the
    // control's current text.
    void GravarRedesenhosDaJanela();
    ui::Event<QWidget *>::Handler redimensionar_;
    ui::Event<QWidget *>::Handler redimensionarDaJanela_;
    QPointer<QObject> esperaDoRedimensionamento_;

    // -- private: fields shown on panels --
    // The stored name of a panel: the window's base name for the window itself.
    QString NomeDoPainelGravado(QWidget *painel) const;
    // The panels that the routine's modifications created ("NovoPainel=").
    QStringList PaineisCriadosPelaRotina();
    std::unique_ptr<db::Dataset> qryCamposEditadosNoPainel_;
    int rotinaDosCamposEditados_ = 0;
    QString painelDosCamposEditados_;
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
// The general database is shared by every company of the server: a column added to one of
// its tables would show in all of them.
bool TabelaDoBancoGeral(const QString &tabela);
// Sorted: the main entities (not item tables; a characteristics table only with added fields)
// and the dictionary's tables that have a key and are not item tables, less the protected ones.
QStringList ObterNomesDeTabelasPrincipais();
