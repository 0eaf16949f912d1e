/*
 * Lets the user tick which components to check, or which other services to do together, for one
 * service item, and stores the ticks as link rows. Three dialogs share one base: a dialog's
 * Carregar runs a query whose last column tells whether the link exists, Preencher copies the
 * result into an in-memory list, and btnOkClick calls the dialog's GravarLinha row by row in a
 * single transaction. Carregar must run before saving, since it keeps the item in item_. The
 * Editar functions at the end open the dialogs through abrirMarcacao and report whether OK closed
 * them.
 */
#include "fleet/verificacoes/VerificacoesDoItem.h"
#include "fleet/GradesDaFrota.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/settings/FormStorage.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QCheckBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// Two extra columns of the list: Marca is the user's present choice, Ligado the link as it was
// when loaded. They start equal, and the pair tells a link the user removed from one that was not
// shown as linked.
constexpr char kMarca[] = "Marca";
constexpr char kLigado[] = "Ligado";

db::Connection &conexaoDasMarcas()
{
    if (!ModuloDados)
        throw EErro(QStringLiteral("Sem conexão com a empresa"));
    return ModuloDados->Empresa;
}

void executarNaMarcacao(db::Connection &c, const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> valores)
{
    db::Dataset d(QStringLiteral("qryMarcacao"));
    d.setConnection(&c);
    d.setSql(sql);
    for (const auto &[nome, valor] : valores)
        d.paramByName(QString::fromUtf8(nome)).setValue(valor);
    d.execSQL();
}

bool existeNaMarcacao(db::Connection &c, const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> valores)
{
    db::Dataset d(QStringLiteral("qryMarcacaoExiste"));
    d.setConnection(&c);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    for (const auto &[nome, valor] : valores)
        d.paramByName(QString::fromUtf8(nome)).setValue(valor);
    d.open();
    return !d.isEmpty();
}

// The two empty lists of the checks: no group types on the service, or no component to check.
[[noreturn]] void semComponentes(const QString &tiposDeGrupo)
{
    // Both callers come here only with an empty list, so blank group types are no error while
    // linked components remain to show. Text made of spaces counts as blank.
    if (tiposDeGrupo.trimmed().isEmpty())
        throw EErro(QString::fromUtf8("Não há grupos de produto definido para este serviço, verificar na edição do serviço de manutenção"));
    throw EErro(QString::fromUtf8("Não há componente definido para esta intervenção, verificar no catálogo"));
}

// Shows a dialog made and loaded by `carregar`; true when it closed with OK.
template<typename D, typename F>
bool abrirMarcacao(const QString &metodo, F carregar)
{
    // The inner block ends the hourglass before the dialog is shown. EAbort is caught first, as it
    // ends without a message; other errors are shown under `metodo`. Either way the dialog is
    // destroyed unseen and the answer is false, the same as for Cancel.
    std::unique_ptr<D> dialogo;
    {
        TAmpulheta ampulheta;
        dialogo = std::make_unique<D>(ui::mainWindow());
        try {
            carregar(*dialogo);
        } catch (const EAbort &) {
            return false;
        } catch (const std::exception &e) {
            MostrarException(ui::mainWindow(), e, metodo);
            return false;
        }
    }
    return ui::runModal(dialogo.get()) == int(ui::ModalResult::Ok);
}

}

// The fields are created in the order of `colunas`, with Marca and Ligado after them. Preencher
// copies by position, so a derived dialog must list its columns just as its query selects them.
TMarcacaoDoItem::TMarcacaoDoItem(QWidget *dono, const QString &nome, const QString &titulo, const QList<TColuna> &colunas)
    : QDialog(dono)
    , colunas_(int(colunas.size()))
{
    setObjectName(nome);
    setWindowTitle(titulo);
    qryLista.setLocal(true);
    for (const TColuna &c : colunas)
        qryLista.addField(QString::fromUtf8(c.campo), c.tipo, c.tamanho);
    qryLista.addField(QString::fromLatin1(kMarca), db::FieldType::Integer);
    qryLista.addField(QString::fromLatin1(kLigado), db::FieldType::Integer);

    auto *raiz = new QVBoxLayout(this);
    grdLista = new TGradeEdicao(this);
    grdLista->setObjectName(QStringLiteral("grdLista"));
    grdLista->setControlType({QStringLiteral("Marca;CheckBox;1;0")});
    grdLista->setDataSource(&dtsLista);
    raiz->addWidget(grdLista, 1);
    pnlBotoes = new QWidget(this);
    pnlBotoes->setObjectName(QStringLiteral("pnlBotoes"));
    pnlBotoes->setFixedHeight(33);
    btnOk = new QPushButton(QStringLiteral("OK"), pnlBotoes);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), pnlBotoes);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (QPushButton *b : {btnOk, btnCancelar})
        b->resize(75, 25);
    raiz->addWidget(pnlBotoes);
    resize(620, 360);
    // the pending row is the dialog's own: leaving the grid keeps it in the list
    GravarAoSairDaGrade(grdLista, objectName() + QStringLiteral("::grdListaExit"));
    connect(btnOk, &QPushButton::clicked, this, Protegido(this, objectName() + QStringLiteral("::btnOkClick"), [this] { btnOkClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Cancel)); });
}

// Left to Qt, the grid would be deleted as a child in the base destructor, after this class's
// members are gone. Deleting it here also takes it off its parent, so it is not deleted twice.
TMarcacaoDoItem::~TMarcacaoDoItem()
{
    // the grid goes before the list it shows
    delete grdLista;
}

void TMarcacaoDoItem::resizeEvent(QResizeEvent *evento)
{
    QDialog::resizeEvent(evento);
    // the two buttons keep the middle of the bottom panel between them
    const int meio = pnlBotoes->width() / 2;
    btnOk->move(meio - 6 - btnOk->width(), 4);
    btnCancelar->move(btnOk->x() + btnOk->width() + 4, 4);
}

// A list already open is closed first, so that a reload, as chbMesmoTipoClick makes, replaces the
// rows instead of adding to them. `lidas` must come with its SQL and parameters set; it is opened
// here.
void TMarcacaoDoItem::Preencher(db::Dataset &lidas)
{
    if (qryLista.isActive())
        qryLista.close();
    qryLista.open();
    lidas.open();
    // The query must return the dialog's own columns plus the link flag: TCompInterv has 6, so 7
    // are expected. A column added to one side alone stops here instead of shifting values into
    // the wrong fields.
    if (lidas.fieldCount() != colunas_ + 1)
        throw EErro(QStringLiteral("A lista de %1 não tem as colunas esperadas").arg(objectName()));
    // A guard, so the list goes back to its first row even when copying a row fails; appending
    // leaves the cursor at the end.
    const auto fim = qScopeGuard([this] { qryLista.first(); });
    for (lidas.first(); !lidas.eof(); lidas.next()) {
        qryLista.append();
        for (int i = 0; i < colunas_; ++i)
            qryLista.field(i).setValue(lidas.field(i).value());
        // The flag is brought to 0 or 1, the values the check box uses. Marca is written after the
        // copied columns because a filled Obs can tick it through the handler of
        // marcarAoDigitarObs; the loaded link has the last word.
        const int ligado = lidas.field(colunas_).asInteger() != 0 ? 1 : 0;
        qryLista.fieldByName(QString::fromLatin1(kMarca)).setValue(ligado);
        qryLista.fieldByName(QString::fromLatin1(kLigado)).setValue(ligado);
        qryLista.post();
    }
}

// Reads from the row the list stands on; in GravarLinha that is the row btnOkClick has reached.
QVariant TMarcacaoDoItem::Valor(const char *campo) const
{
    return qryLista.fieldByName(QString::fromUtf8(campo)).value();
}

void TMarcacaoDoItem::btnOkClick()
{
    TAmpulheta ampulheta;
    // The open cell goes into the row, and the row into the list, before the walk starts;
    // otherwise the last thing typed could be missed.
    grdLista->FecharEditor();
    if (qryLista.isEditing())
        qryLista.post();
    db::Connection &c = conexaoDasMarcas();
    const db::Bookmark atual = qryLista.bookmark();
    {
        // One transaction covers the whole list: an exception from a row skips the commit and also
        // done(), so the dialog stays open with the user's choices. Rows are passed whether
        // changed or not; GravarLinha decides what to write.
        db::TransactionGuard t(c);
        for (qryLista.first(); !qryLista.eof(); qryLista.next())
            GravarLinha(c, qryLista.fieldByName(QString::fromLatin1(kMarca)).asInteger() == 1,
                        qryLista.fieldByName(QString::fromLatin1(kLigado)).asInteger() == 1);
        t.commit();
    }
    if (qryLista.bookmarkValid(atual))
        qryLista.gotoBookmark(atual);
    done(int(ui::ModalResult::Ok));
}

namespace {

// Typing an observation chooses the row.
void marcarAoDigitarObs(db::Dataset &lista)
{
    // Blank text does nothing, so erasing an observation leaves the row ticked.
    lista.fieldByName(QStringLiteral("Obs")).onChange.set([](db::Field &f) {
        if (!f.asString().trimmed().isEmpty())
            f.dataset().fieldByName(QString::fromLatin1(kMarca)).setValue(1);
    });
}

// Table and key column go into the SQL text, as names cannot be parameters; the callers pass
// literals. What the database holds now chooses the statement: a ticked row found there is
// updated, so one added meanwhile is not duplicated, and one deleted meanwhile is inserted again.
// For example, Marca 1 with Ligado 0 inserts when the row is absent, while Marca 0 with Ligado 0
// writes nothing.
void gravarVerificacao(db::Connection &c, const QString &tabela, const QString &chave, const QVariant &item, const QVariant &componente,
                       const QVariant &obs, bool marcada, bool ligada)
{
    const QString onde = QStringLiteral(" where %1 = :Item and ID_Componente = :Componente").arg(chave);
    const bool existe = existeNaMarcacao(c, QStringLiteral("select 1 from %1").arg(tabela) + onde, {{"Item", item}, {"Componente", componente}});
    if (marcada) {
        if (existe)
            executarNaMarcacao(c, QStringLiteral("update %1 set Obs = :Obs").arg(tabela) + onde, {{"Obs", obs}, {"Item", item}, {"Componente", componente}});
        else
            executarNaMarcacao(c, QStringLiteral("insert into %1 (%2, ID_Componente, Obs) values (:Item, :Componente, :Obs)").arg(tabela, chave),
                               {{"Item", item}, {"Componente", componente}, {"Obs", obs}});
    } else if (existe && ligada) {
        // a check another workstation added meanwhile was never shown here: it stays
        executarNaMarcacao(c, QStringLiteral("delete from %1").arg(tabela) + onde, {{"Item", item}, {"Componente", componente}});
    }
}

}

// The columns follow the select in Carregar, whose first one, CP.ID, arrives here as
// Id_COMPARTMODCP: names may differ, positions may not.
TCompInterv::TCompInterv(QWidget *dono)
    : TMarcacaoDoItem(dono, QStringLiteral("CompInterv"), QString::fromUtf8("Verificações"),
                      {{"Id_COMPARTMODCP", db::FieldType::Integer, 0},
                       {"NUMREF", db::FieldType::Integer, 0},
                       {"IDENT", db::FieldType::String, 60},
                       {"Complemento", db::FieldType::String, 50},
                       {"Qtde", db::FieldType::Float, 0},
                       {"Obs", db::FieldType::String, 100}})
{
    qryLista.fieldByName(QStringLiteral("Qtde")).setDisplayFormat(QStringLiteral("#,#0.00"));
    grdLista->setSelected({QStringLiteral("Marca\t4\tInt."), QString::fromUtf8("NUMREF\t8\tProduto~Número\tT"),
                           QString::fromUtf8("IDENT\t30\tProduto~Descrição\tT"), QStringLiteral("Complemento\t15\tComplemento\tT"),
                           QStringLiteral("Qtde\t8\tQtde\tT"), QStringLiteral("Obs\t25\tObs")});
    marcarAoDigitarObs(qryLista);
}

void TCompInterv::Carregar(const QVariant &item, const QVariant &compartimento, const QString &tiposDeGrupo)
{
    item_ = item;
    db::Dataset lidas(QStringLiteral("qryCompInterv"));
    lidas.setConnection(&conexaoDasMarcas());
    lidas.setLockType(db::LockType::ReadOnly);
    // A component is listed for one of two reasons: it is already linked to the item, or it
    // belongs to the compartment and its product type is within the group types. The first keeps
    // an old link visible, and so removable, after the catalogue changed. The item is tested in
    // the join and not just in the where, so components without a link still come, with Ligado 0.
    lidas.setSql(QStringList{
        QStringLiteral("select CP.ID, R.NUMREF, R.IDENT, CP.Complemento, CP.Qtde, V.Obs, case when V.ID_Item is null then 0 else 1 end as Ligado"),
        QStringLiteral("from COMPARTMODCP CP inner join REF R on R.NUMREF = CP.NUMREF left join TIPREF T on T.TIPREF = R.TIPREF"),
        QStringLiteral(" left join ITPLANOINTERVCP V on V.ID_Componente = CP.ID and V.ID_Item = :Item"),
        QStringLiteral("where V.ID_Item is not null or (CP.Id_COMPARTMOD = :Compartimento and dbo.EstaContidoNaSerie(T.Tipo, :TiposDeGrupo) > 0)"),
        QStringLiteral("order by R.IDENT, CP.ID")});
    lidas.paramByName(QStringLiteral("Item")).setValue(item);
    lidas.paramByName(QStringLiteral("Compartimento")).setValue(compartimento);
    lidas.paramByName(QStringLiteral("TiposDeGrupo")).setValue(tiposDeGrupo.trimmed());
    Preencher(lidas);
    if (qryLista.isEmpty())
        semComponentes(tiposDeGrupo);
}

void TCompInterv::GravarLinha(db::Connection &c, bool marcada, bool ligada)
{
    gravarVerificacao(c, QStringLiteral("ITPLANOINTERVCP"), QStringLiteral("ID_Item"), item_, Valor("Id_COMPARTMODCP"), Valor("Obs"), marcada, ligada);
}

TItensDaOSCompInterv::TItensDaOSCompInterv(QWidget *dono)
    : TMarcacaoDoItem(dono, QStringLiteral("ItensDaOSCompInterv"), QString::fromUtf8("Verificações"),
                      {{"Id_COMPARTMODCP", db::FieldType::Integer, 0},
                       {"Obs", db::FieldType::String, 100},
                       {"NUMREF", db::FieldType::Integer, 0},
                       {"IDENT", db::FieldType::String, 60},
                       {"UNIDADE", db::FieldType::String, 3},
                       {"Complemento", db::FieldType::String, 50},
                       {"Qtde", db::FieldType::Float, 0},
                       {"Consumo", db::FieldType::Float, 0}})
{
    for (const char *campo : {"Qtde", "Consumo"})
        qryLista.fieldByName(QString::fromLatin1(campo)).setDisplayFormat(QStringLiteral("#,#0.00"));
    grdLista->setSelected({QStringLiteral("Marca\t4\tVer."), QStringLiteral("Obs\t25\tObs"), QString::fromUtf8("NUMREF\t8\tNúmero\tT"),
                           QString::fromUtf8("IDENT\t30\tDescrição\tT"), QStringLiteral("UNIDADE\t4\tUn\tT"),
                           QStringLiteral("Complemento\t15\tComplemento\tT"), QString::fromUtf8("Qtde\t8\tUtilização~Cap.\tT"),
                           QString::fromUtf8("Consumo\t8\tUtilização~Consumo\tT")});
    marcarAoDigitarObs(qryLista);
}

void TItensDaOSCompInterv::Carregar(const QVariant &itemDaOS, const QString &equipamento, const QString &compartimento, const QString &tiposDeGrupo)
{
    item_ = itemDaOS;
    db::Dataset lidas(QStringLiteral("qryItensDaOSCompInterv"));
    lidas.setConnection(&conexaoDasMarcas());
    lidas.setLockType(db::LockType::ReadOnly);
    // As in TCompInterv, a linked component is listed whatever its state. The others must be
    // active, a null Inativo counting as 'N', and belong to the compartment in the machine's
    // model. max() makes the subquery return one value; an unregistered prefix gives null, which
    // equals no model, so just the linked components remain.
    lidas.setSql(QStringList{
        QStringLiteral("select CP.ID, V.Obs, R.NUMREF, R.IDENT, R.UNIDADE, CP.Complemento, CP.Qtde, CP.Consumo,"),
        QStringLiteral(" case when V.ID_ITOSINTERNA is null then 0 else 1 end as Ligado"),
        QStringLiteral("from COMPARTMODCP CP inner join COMPARTMOD M on M.Id_COMPARTMOD = CP.Id_COMPARTMOD"),
        QStringLiteral(" inner join REF R on R.NUMREF = CP.NUMREF left join TIPREF T on T.TIPREF = R.TIPREF"),
        QStringLiteral(" left join ITOSINTERNACP V on V.ID_Componente = CP.ID and V.ID_ITOSINTERNA = :Item"),
        QStringLiteral("where V.ID_ITOSINTERNA is not null or (coalesce(CP.Inativo, 'N') = 'N' and M.Compartimento = :Compartimento"),
        QStringLiteral(" and M.Modelo = (select max(E.MODELO) from EQUIPSM E where E.PREFIXO = :Equipamento)"),
        QStringLiteral(" and dbo.EstaContidoNaSerie(T.Tipo, :TiposDeGrupo) > 0)"),
        QStringLiteral("order by R.IDENT, CP.ID")});
    lidas.paramByName(QStringLiteral("Item")).setValue(itemDaOS);
    lidas.paramByName(QStringLiteral("Compartimento")).setValue(compartimento);
    lidas.paramByName(QStringLiteral("Equipamento")).setValue(equipamento);
    lidas.paramByName(QStringLiteral("TiposDeGrupo")).setValue(tiposDeGrupo.trimmed());
    Preencher(lidas);
    if (qryLista.isEmpty())
        semComponentes(tiposDeGrupo);
}

void TItensDaOSCompInterv::GravarLinha(db::Connection &c, bool marcada, bool ligada)
{
    gravarVerificacao(c, QStringLiteral("ITOSINTERNACP"), QStringLiteral("ID_ITOSINTERNA"), item_, Valor("Id_COMPARTMODCP"), Valor("Obs"), marcada,
                      ligada);
}

namespace {

// The filter's state, kept per user under the dialog's name.
settings::FormStorage memoriaDoAgregado()
{
    // The constructor reads the box's state and chbMesmoTipoClick writes it, both through here, so
    // they share the same key.
    settings::FormStorage memoria(std::make_shared<settings::RegistryStorage>(), QStringLiteral("AgregInterv"));
    ConfigurarMemoriaRegistro(memoria, std::dynamic_pointer_cast<settings::RegistryStorage>(memoria.storage()));
    return memoria;
}

}

TAgregInterv::TAgregInterv(QWidget *dono)
    : TMarcacaoDoItem(dono, QStringLiteral("AgregInterv"), QString::fromUtf8("Outros serviços a realizar conjuntamente"),
                      {{"ID_Item", db::FieldType::Integer, 0},
                       {"Intervencao", db::FieldType::String, 60},
                       {"Compartimento", db::FieldType::String, 60},
                       {"Servico", db::FieldType::String, 60},
                       {"Intervalo", db::FieldType::Integer, 0}})
{
    grdLista->setSelected({QStringLiteral("Marca\t4\tReal."), QString::fromUtf8("Intervencao\t20\tIntervenção\tT"),
                           QStringLiteral("Compartimento\t20\tCompartimento\tT"), QString::fromUtf8("Servico\t30\tServiço\tT"),
                           QStringLiteral("Intervalo\t8\tIntervalo\tT")});
    chbMesmoTipo = new QCheckBox(QString::fromUtf8("Mostrar apenas serviços similares"), this);
    chbMesmoTipo->setObjectName(QStringLiteral("chbMesmoTipo"));
    chbMesmoTipo->setToolTip(QString::fromUtf8("Serviços similares são aqueles do mesmo tipo de intervenção e do mesmo compartimento"));
    // The base built a QVBoxLayout, which makes the cast valid; position 0 puts the box above the
    // grid.
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, chbMesmoTipo);
    // Setting the stored choice loads nothing: the signal connected below is clicked, which
    // setChecked does not emit, and the item is not known yet.
    if (ModuloDados)
        chbMesmoTipo->setChecked(memoriaDoAgregado().readBoolean(QStringLiteral("chbMesmoTipo_Checked"), false));
    connect(chbMesmoTipo, &QCheckBox::clicked, this, Protegido(this, QStringLiteral("TAgregInterv::chbMesmoTipoClick"), [this] { chbMesmoTipoClick(); }));
}

void TAgregInterv::chbMesmoTipoClick()
{
    if (ModuloDados) {
        settings::FormStorage memoria = memoriaDoAgregado();
        memoria.writeBoolean(QStringLiteral("chbMesmoTipo_Checked"), chbMesmoTipo->isChecked());
    }
    // Reads the list again for the same item under the new filter. If nothing matches, Carregar
    // throws after the list was emptied.
    Carregar(item_);
}

void TAgregInterv::Carregar(const QVariant &item)
{
    item_ = item;
    const bool similares = chbMesmoTipo->isChecked();
    db::Dataset lidas(QStringLiteral("qryAgregInterv"));
    lidas.setConnection(&conexaoDasMarcas());
    lidas.setLockType(db::LockType::ReadOnly);
    // A is the item being edited and O the other items of its model. The link has a direction:
    // ticking 8 while editing 5 stores (5, 8), and editing 8 does not show 5 as ticked because of
    // it. In the filter, coalesce makes two missing compartments count as equal. A linked service
    // that is not similar is then not listed, so OK leaves its link alone. DescComp, DescServ and
    // HORAS land in Compartimento, Servico and Intervalo by position.
    lidas.setSql(QStringList{
        QString::fromUtf8("select O.ID_Item, I.Descrição as Intervencao, C.DESCRICAO as DescComp, S.DESCRICAO as DescServ, O.HORAS, case when G.ID_Item is null then 0 else 1 end as Ligado"),
        QStringLiteral("from ITPLANOINTERVSM A inner join ITPLANOINTERVSM O on O.MODELO = A.MODELO and O.ID_Item <> A.ID_Item"),
        QStringLiteral(" left join IntMan I on I.Ordem = O.INTERV left join COMPARTSM C on C.CODIGO = O.COMPARTIMENTO"),
        QStringLiteral(" left join TABSER S on S.CODIGO = O.SERVICO"),
        QStringLiteral(" left join ITPLANOINTERVAG G on G.ID_Item = A.ID_Item and G.ID_ItemAgregado = O.ID_Item"),
        QStringLiteral("where A.ID_Item = :Item"),
        similares ? QStringLiteral(" and O.INTERV = A.INTERV and coalesce(O.COMPARTIMENTO, '') = coalesce(A.COMPARTIMENTO, '')") : QString(),
        QString::fromUtf8("order by I.Descrição, C.DESCRICAO, S.DESCRICAO, O.HORAS, O.ID_Item")});
    lidas.paramByName(QStringLiteral("Item")).setValue(item);
    Preencher(lidas);
    if (qryLista.isEmpty())
        throw EErro(similares ? QString::fromUtf8("Não há outros serviços definidos para este modelo do mesmo tipo de intervenção e compartimento")
                              : QString::fromUtf8("Não há outros serviços definidos para este modelo"));
}

// The link has no data of its own here, so a ticked row already stored needs no update. An
// unticked one is deleted just when it was loaded as linked, which spares a link made elsewhere
// meanwhile.
void TAgregInterv::GravarLinha(db::Connection &c, bool marcada, bool ligada)
{
    const QVariant agregado = Valor("ID_Item");
    const QString onde = QStringLiteral(" where ID_Item = :Item and ID_ItemAgregado = :Agregado");
    const bool existe = existeNaMarcacao(c, QStringLiteral("select 1 from ITPLANOINTERVAG") + onde, {{"Item", item_}, {"Agregado", agregado}});
    if (marcada && !existe)
        executarNaMarcacao(c, QStringLiteral("insert into ITPLANOINTERVAG (ID_Item, ID_ItemAgregado) values (:Item, :Agregado)"),
                           {{"Item", item_}, {"Agregado", agregado}});
    else if (!marcada && existe && ligada)
        executarNaMarcacao(c, QStringLiteral("delete from ITPLANOINTERVAG") + onde, {{"Item", item_}, {"Agregado", agregado}});
}

// False covers Cancel, an aborted load and a load that failed, such as one with no other service
// to show; nothing was saved in these cases.
bool EditarServicosAgregados(const QVariant &item)
{
    return abrirMarcacao<TAgregInterv>(QStringLiteral("TAgregInterv::Carregar"), [&](TAgregInterv &d) { d.Carregar(item); });
}

bool EditarVerificacoesDoItem(const QVariant &item, const QVariant &compartimento, const QString &tiposDeGrupo)
{
    return abrirMarcacao<TCompInterv>(QStringLiteral("TCompInterv::Carregar"), [&](TCompInterv &d) { d.Carregar(item, compartimento, tiposDeGrupo); });
}

// The lambda holds references to the arguments, which is enough because abrirMarcacao runs it
// before returning.
bool EditarVerificacoesDoItemDaOS(const QVariant &itemDaOS, const QString &equipamento, const QString &compartimento, const QString &tiposDeGrupo)
{
    return abrirMarcacao<TItensDaOSCompInterv>(QStringLiteral("TItensDaOSCompInterv::Carregar"),
                                               [&](TItensDaOSCompInterv &d) { d.Carregar(itemDaOS, equipamento, compartimento, tiposDeGrupo); });
}
