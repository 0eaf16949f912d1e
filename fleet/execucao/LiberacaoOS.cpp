/*
 * Lists the orders of TIPOSV 'P' not yet released and writes each tick of Liberada back at once. A
 * posted tick fires afterPost, which runs GravarPendentes, which calls GravarLiberacoes to store
 * the changed rows and log them. The filter text in memFiltro and the column in Ordem are restored
 * by Memoria, and AplicarFiltroEOrdem turns both into SQL and reopens the list. Reopening, editing
 * the filter, opening an order and closing the window all write pending ticks first. The flag
 * gravando_ is shared by these paths and keeps a post made during a write from starting a second
 * one.
 */
#include "fleet/execucao/LiberacaoOS.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/consulta/FiltroEdicao.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "fleet/execucao/EdicaoOS.h"
#include "fleet/os/OrdemDeServico.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MdiHost.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// column, width, title: the grid's columns in their order
struct TColunaDaLiberacao {
    const char *campo;
    int largura;
    const char *titulo;
};
constexpr TColunaDaLiberacao kColunas[] = {
    {"Liberada", 8, "Liberada"},        {"CODOS", 14, "Código"},      {"EQUIPAMENTO", 10, "Equipamento"},
    {"DESCEQUIP", 30, "Descrição"},     {"CODOSCAMPO", 12, "Código de campo"}, {"DATASOLIC", 10, "Data"},
    {"MARCSOLIC", 10, "Marcação"},      {"OBS", 30, "Obs"},           {"NUMOS", 8, "Número"},
    {"TIPOOS", 8, "Geração"},           {"TIPOSV", 6, "Tipo"},
};

QString operadorDaConexao(db::Connection &c) { return ModuloDados ? ModuloDados->ObterNomeOperador() : c.login(); }

}

// Returns without asking for the right when the dataset is closed or nothing changed, so an
// operator who may not release orders can still browse the list. On an exception the changes stay
// in the cache; GravarPendentes is what drops them.
void GravarLiberacoes(db::Dataset &os)
{
    if (!os.isActive())
        return;
    // Posting moves the row under edit into the cache, so its tick counts in updatesPending and in
    // the loop below.
    if (os.isEditing())
        os.post();
    if (!os.updatesPending())
        return;
    // the menu item's right, asked again where the order is written
    const QString item = QString::fromUtf8(ItemDoMenu(itm::immMTLiberacaoOS).Nome);
    if (TJanelaPrincipal *principal = JanelaPrincipal(); principal && !principal->ItemLiberado(item))
        throw EErro(QString::fromUtf8("Operador sem permissão para liberar OS."));
    db::Connection &c = *os.connection();
    // the rows about to be written, before the cache settles them
    QStringList linhas;
    // The loop moves the cursor through the whole list; the bookmark brings the user's row back,
    // which grdOSDblClick relies on when it reads NUMOS after a write.
    const db::Bookmark aqui = os.bookmark();
    os.disableControls();
    try {
        // Each modified row gives one text for the log: order 152 ticked gives "NUMOS=152", its
        // CODOS and "Liberada=S" on three lines.
        for (os.first(); !os.eof(); os.next())
            if (os.rowStatus() == db::RowStatus::Modified)
                linhas << QStringLiteral("NUMOS=%1\nCODOS=%2\nLiberada=%3")
                              .arg(os.fieldByName(QStringLiteral("NUMOS")).asString(), os.fieldByName(QStringLiteral("CODOS")).asString(),
                                   os.fieldByName(QStringLiteral("Liberada")).asString());
        if (os.bookmarkValid(aqui))
            os.gotoBookmark(aqui);
    } catch (...) {
        // Controls are enabled again on both ways out, to balance disableControls; otherwise a
        // failed read would leave the grid frozen.
        os.enableControls();
        throw;
    }
    os.enableControls();
    // The orders and their log calls share one transaction, and commit comes after the last log
    // call, so an exception on the way never reaches it.
    db::TransactionGuard t(c);
    os.applyUpdates();
    db::Dataset log(QStringLiteral("qryRegistroDaLiberacao"));
    log.setConnection(&c);
    log.setSql(QStringLiteral("exec RegistrarMovimento @Operador = :Operador, @Tipo = :Tipo, @Tabela = :Tabela, @Complemento = :Complemento"));
    for (const QString &linha : std::as_const(linhas)) {
        log.paramByName(QStringLiteral("Operador")).setValue(operadorDaConexao(c));
        log.paramByName(QStringLiteral("Tipo")).setValue(QString::fromUtf8("Liberação de OS"));
        log.paramByName(QStringLiteral("Tabela")).setValue(QStringLiteral("OSINTERNASM"));
        log.paramByName(QStringLiteral("Complemento")).setValue(linha);
        log.execSQL();
    }
    t.commit();
}

QStringList TLiberacaoOS::LinhasDaConsulta()
{
    return {QStringLiteral("select * from OSINTERNASM"), QStringLiteral("where Liberada = 'N' and TIPOSV = 'P'"), QString(), QString()};
}

// DESCEQUIP is left out because it is a lookup field filled on the client, not a column the server
// could sort by.
QStringList TLiberacaoOS::ColunasDeOrdem()
{
    QStringList c;
    for (const TColunaDaLiberacao &coluna : kColunas)
        if (qstrcmp(coluna.campo, "DESCEQUIP") != 0)
            c << QString::fromUtf8(coluna.campo);
    return c;
}

// Fields and events are set up before the first opening, and the memory entries are registered
// before RestaurarMemorias, so that the first query already uses the stored filter and order.
TLiberacaoOS::TLiberacaoOS(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("LiberacaoOS"));
    setWindowTitle(QString::fromUtf8("OS: Liberação"));
    for (db::Dataset *d : {&qryOS, &qryEquipamento})
        if (ModuloDados)
            d->setConnection(&ModuloDados->Empresa);
    qryEquipamento.setLockType(db::LockType::ReadOnly);
    qryEquipamento.setSql(QString::fromUtf8("select EQUIPSM.PREFIXO as Prefixo, Veículo.Descrição as [Descrição] from EQUIPSM "
                                            "inner join Veículo on Veículo.Veículo = EQUIPSM.Veículo order by EQUIPSM.PREFIXO"));
    // The description comes from qryEquipamento, by matching EQUIPAMENTO of the order with
    // Prefixo.
    db::Field &descricao = qryOS.addField(QStringLiteral("DESCEQUIP"), db::FieldType::String, 70);
    descricao.setKind(db::FieldKind::Lookup);
    descricao.keyFields = QStringLiteral("EQUIPAMENTO");
    descricao.lookupDataset = &qryEquipamento;
    descricao.lookupKeyFields = QStringLiteral("Prefixo");
    descricao.lookupResultField = QString::fromUtf8("Descrição");
    // the tick is the window's only write: every other column stays as read
    qryOS.setLockType(db::LockType::BatchOptimistic);
    qryOS.setCommandTimeout(0);
    qryOS.setSql(LinhasDaConsulta());
    // the dictionary's titles and masks, which the filter's lines name
    if (ModuloDados)
        ModuloDados->LigarDataSet(qryOS);
    // Applied again at every opening, since filtering and sorting close and reopen the query.
    // Lookup fields are passed over.
    qryOS.afterOpen.chain([](db::Dataset &d) {
        for (int i = 0; i < d.fieldCount(); ++i)
            if (d.field(i).kind() == db::FieldKind::Data)
                d.field(i).setReadOnly(d.field(i).fieldName().compare(QStringLiteral("Liberada"), Qt::CaseInsensitive) != 0);
    });
    // The lookup rows must be there before the orders are read. They are opened once and stay
    // open, so a new filter or order does not read them again.
    qryOS.beforeOpen.chain([this](db::Dataset &) {
        if (!qryEquipamento.isActive())
            qryEquipamento.open();
    });
    // GravarLiberacoes may itself post the row under edit, which fires this event too; gravando_
    // stops that inner call.
    qryOS.afterPost.chain([this](db::Dataset &) {
        if (!gravando_)
            GravarPendentes();
    });

    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    lblCondicao = new QLabel(QString::fromUtf8("<a href=\"#\">Condição</a>"), this);
    lblCondicao->setObjectName(QStringLiteral("lblCondicao"));
    lblCondicao->setCursor(Qt::PointingHandCursor);
    lblCondicao->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    topo->addWidget(lblCondicao, 0, Qt::AlignTop);
    memFiltro = new QPlainTextEdit(this);
    memFiltro->setObjectName(QStringLiteral("memFiltro"));
    memFiltro->setReadOnly(true);
    memFiltro->setMaximumHeight(70);
    memFiltro->setPlainText(SemFiltroDefinido);
    topo->addWidget(memFiltro, 1);
    raiz->addLayout(topo);
    auto *lblOS = new QLabel(QStringLiteral("OS's"), this);
    raiz->addWidget(lblOS);
    grdOS = new TGradeEdicao(this);
    grdOS->setObjectName(QStringLiteral("grdOS"));
    QStringList colunas;
    // Each entry is field, width and title parted by tabs, such as "CODOS", 14 and "Código".
    for (const TColunaDaLiberacao &c : kColunas)
        colunas << QStringLiteral("%1\t%2\t%3").arg(QString::fromUtf8(c.campo)).arg(c.largura).arg(QString::fromUtf8(c.titulo));
    grdOS->setSelected(colunas);
    // the kind and the origin shown by their names, as their combos list them
    edtTipoSV = new TwwDBComboBox(this);
    edtTipoSV->setObjectName(QStringLiteral("edtTipoSV"));
    edtTipoSV->DefinirItens({DescricaoDoTipoSV(QStringLiteral("P")) + QStringLiteral("\tP"), DescricaoDoTipoSV(QStringLiteral("C")) + QStringLiteral("\tC")});
    edtTipoOS = new TwwDBComboBox(this);
    edtTipoOS->setObjectName(QStringLiteral("edtTipoOS"));
    edtTipoOS->DefinirItens({DescricaoDoTipoOS(QStringLiteral("A")) + QStringLiteral("\tA"), DescricaoDoTipoOS(QStringLiteral("M")) + QStringLiteral("\tM")});
    // read-only columns: the combos only name the codes, never lent to a cell
    for (TwwDBComboBox *c : {edtTipoSV, edtTipoOS}) {
        c->hide();
        c->setEditable(false);
    }
    // The tick stands for "S" and its absence for "N", the same codes the query filters on. The
    // combos are referred to by their object names, so those must match the names set above.
    grdOS->setControlType({QStringLiteral("Liberada;CheckBox;S;N"), QStringLiteral("TIPOSV;CustomEdit;edtTipoSV;F"), QStringLiteral("TIPOOS;CustomEdit;edtTipoOS;F")});
    grdOS->setTitleButtons(true);
    grdOS->setDataSource(&dtsOS);
    lblOS->setBuddy(grdOS);
    raiz->addWidget(grdOS, 1);
    auto *baixo = new QHBoxLayout;
    baixo->addStretch(1);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    baixo->addWidget(btnFechar);
    baixo->addStretch(1);
    raiz->addLayout(baixo);
    resize(900, 480);

    connect(lblCondicao, &QLabel::linkActivated, this, Protegido(this, QStringLiteral("TLiberacaoOS::lblCondicaoClick"), [this] { lblCondicaoClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(grdOS, &TGradeEdicao::duploClique, this, Protegido(this, QStringLiteral("TLiberacaoOS::grdOSDblClick"), [this] { grdOSDblClick(); }));
    connect(grdOS, &ui::DatasetGrid::titleClicked, this, [this](db::Field *f) {
        ExecutarProtegido(this, QStringLiteral("TLiberacaoOS::grdOSTitleButtonClick"), [this, f] {
            if (f)
                AplicarFiltroEOrdem(f->fieldName());
        });
    });
    // An empty stored text is shown as SemFiltroDefinido, the marker that AplicarFiltroEOrdem and
    // lblCondicaoClick test for to mean no filter.
    Memoria.addText(QStringLiteral("memFiltro.Lines"), [this] { return memFiltro->toPlainText(); },
                    [this](const QString &s) { memFiltro->setPlainText(s.trimmed().isEmpty() ? SemFiltroDefinido : s); });
    Memoria.addText(QStringLiteral("Info.Ordem"), [this] { return Ordem; }, [this](const QString &s) { Ordem = s; });
    InicializarCustomizacao();
    RestaurarMemorias();
    if (ModuloDados)
        AplicarFiltroEOrdem(Ordem);
}

// The grid is a child widget and outlives the members of this class, so it is detached here before
// the data source and datasets it points to are destroyed.
TLiberacaoOS::~TLiberacaoOS()
{
    grdOS->setDataSource(nullptr);
    dtsOS.setDataset(nullptr);
}

void TLiberacaoOS::GravarPendentes()
{
    if (!qryOS.isActive())
        return;
    grdOS->FecharEditor();
    // The earlier value is kept and put back, rather than false, so that a nested call does not
    // clear the flag of the outer one.
    const bool antes = gravando_;
    gravando_ = true;
    try {
        GravarLiberacoes(qryOS);
    } catch (...) {
        // a tick refused or overtaken shows again what the database holds
        try {
            // A failure of the cancel itself is swallowed so that the rethrow below reports the
            // error that stopped the write.
            qryOS.cancelUpdates();
        } catch (...) {
        }
        gravando_ = antes;
        throw;
    }
    gravando_ = antes;
}

// Pending ticks are written before the query is closed. If that write fails, the exception leaves
// the list, its filter and Ordem as they were.
void TLiberacaoOS::AplicarFiltroEOrdem(const QString &ordem)
{
    TAmpulheta ampulheta;
    GravarPendentes();
    QStringList linhas = LinhasDaConsulta();
    const QString texto = memFiltro->toPlainText();
    TCondicaoParametrizada filtro;
    if (!texto.trimmed().isEmpty() && !texto.startsWith(SemFiltroDefinido)) {
        // the filter is translated over the list's own fields
        if (!qryOS.isActive()) {
            // The impossible condition opens the query with its fields and no rows. It is added to
            // a copy, so the lines used for the real query stay clean of it.
            qryOS.setSql(QStringList(linhas) << QStringLiteral("and 1 = 0"));
            qryOS.open();
        }
        filtro = ParametrizarCondicao(MontarFiltroSQL(texto, qryOS), QStringLiteral("FiltroDaLiberacao"));
        // The parentheses keep an "or" of the filter inside the fixed condition: "a = 1 or b = 2"
        // becomes "and (a = 1 or b = 2)". Without them, orders already released could appear.
        if (!filtro.texto.trimmed().isEmpty())
            linhas[2] = QStringLiteral("and (") + filtro.texto + u')';
    }
    // only a column of the list, whatever the storage or a title held: the name written is the
    // field's own, never the text asked for
    QStringList colunas = ColunasDeOrdem();
    if (!qryOS.isActive() && !ordem.trimmed().isEmpty() && !colunas.contains(ordem.trimmed(), Qt::CaseInsensitive)) {
        // a stored field outside the grid: the list's fields are read first
        qryOS.setSql(LinhasDaConsulta() << QStringLiteral("and 1 = 0"));
        qryOS.open();
    }
    if (qryOS.isActive())
        for (int i = 0; i < qryOS.fieldCount(); ++i)
            if (qryOS.field(i).kind() == db::FieldKind::Data)
                colunas << qryOS.field(i).fieldName();
    // The first match wins, so a column present in both sources does no harm: "codos" gives "order
    // by [CODOS]". A name that matches nothing, as when the DESCEQUIP title is clicked, leaves the
    // list unsorted and empties Ordem.
    QString coluna;
    for (const QString &c : std::as_const(colunas))
        if (coluna.isEmpty() && c.compare(ordem.trimmed(), Qt::CaseInsensitive) == 0)
            coluna = c;
    if (!coluna.isEmpty())
        linhas[3] = QStringLiteral("order by [%1]").arg(coluna);
    Ordem = coluna;
    qryOS.close();
    qryOS.setSql(linhas);
    // The values follow setSql because they belong to the parameters named in the new text.
    PassarValoresDoFiltro(qryOS, filtro);
    qryOS.open();
}

void TLiberacaoOS::lblCondicaoClick()
{
    TAmpulheta ampulheta;
    GravarPendentes();
    // The marker is turned into an empty text so that it is not edited as if it were a condition.
    QString filtro = memFiltro->toPlainText().startsWith(SemFiltroDefinido) ? QString() : memFiltro->toPlainText();
    if (!EditarFiltro(filtro, qryOS))
        return;
    memFiltro->setPlainText(filtro.trimmed().isEmpty() ? SemFiltroDefinido : filtro);
    AplicarFiltroEOrdem(Ordem);
}

void TLiberacaoOS::grdOSDblClick()
{
    if (!qryOS.isActive() || qryOS.isEmpty())
        return;
    TAmpulheta ampulheta;
    // Written before the order is opened, so its window reads the stored state; a refused write
    // throws and the order is not opened.
    GravarPendentes();
    AbrirEdicaoOSPorNumero(qryOS.fieldByName(QStringLiteral("NUMOS")).asInteger());
}

// An EAbort passes silently and other errors are shown; in each case the inherited method still
// decides whether the window closes.
void TLiberacaoOS::FormCloseQuery(bool &podeFechar)
{
    // a tick on the row still current is written, never dropped unsaid
    try {
        GravarPendentes();
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        MostrarException(this, e, QStringLiteral("TLiberacaoOS::FormCloseQuery"));
    }
    TJanela::FormCloseQuery(podeFechar);
}

void AbrirLiberacaoOS(std::unique_ptr<TSolicitante> solicitante)
{
    TLiberacaoOS *janela = nullptr;
    {
        // The inner block ends the hourglass once the window is built and its list read, before
        // the form is shown.
        TAmpulheta ampulheta;
        janela = new TLiberacaoOS(ui::mainWindow(), std::move(solicitante));
    }
    MostrarForm(janela);
}
