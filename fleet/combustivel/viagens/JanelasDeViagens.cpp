/*
 * Shows the transport documents of one driver in a list and edits the trip and fuelling links of
 * the chosen one in a modal dialog. The list builds its query from driver, recording state, typed
 * filter and order, and runs it again after an edit. The dialog keeps the trip row as it was read,
 * holds the fuelling marks in memory and writes when it closes, if something changed. A failed
 * write keeps the dialog open. The printed sheet reads the trip again from the database and adds
 * the computed days and meals.
 */
#include "fleet/combustivel/viagens/JanelasDeViagens.h"
#include "Repositorio/forms/grade/GradeEdicao.h"

#include "fleet/combustivel/RegrasDaLubrificacao.h"
#include "fleet/combustivel/viagens/ControleDeViagens.h"
#include "fleet/LocalizacaoDeCodigo.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/TabelaTemporaria.h"
#include "Repositorio/forms/consulta/FiltroEdicao.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Presenter.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QVBoxLayout>

#include <optional>

namespace janelas_de_viagens {

// A date-time editor has no empty state, so this moment stands for "not filled in". It is the
// editors' minimum as well, which makes them display the blank special text; the two must stay the
// same value.
const QDateTime &VazioDaViagem()
{
    static const QDateTime vazio(QDate(1899, 12, 30), QTime(0, 0));
    return vazio;
}

// The reverse of MostrarNaViagem: the empty moment becomes an unset QDateTime, the form in which
// LerViagem delivers a null column, so the two can be compared directly.
QDateTime MomentoDaViagem(const QDateTimeEdit *e)
{
    return e->dateTime() == VazioDaViagem() ? QDateTime() : e->dateTime();
}

void MostrarNaViagem(QDateTimeEdit *e, const QDateTime &d)
{
    e->setDateTime(d.isValid() ? d : VazioDaViagem());
}

// An empty box is null, not zero. The comma is taken as the decimal sign: "1250,5" gives 1250.5,
// while "1.250,5" becomes "1.250.5" and is refused. The error thrown here stops the closing before
// anything is written.
QVariant NumeroDaViagem(const QLineEdit *e)
{
    bool ok = false;
    const double v = QString(e->text().trimmed()).replace(u',', u'.').toDouble(&ok);
    if (e->text().trimmed().isEmpty())
        return {};
    if (!ok)
        throw EErro(QString::fromUtf8("\"%1\" não é um número válido").arg(e->text()));
    return v;
}

// Fills the reading boxes and is applied again to the stored values in ViagemAlterada, so an
// untouched box compares equal to its own text.
QString TextoDaViagem(const QVariant &v)
{
    return v.isNull() ? QString() : QString::number(v.toDouble()).replace(u'.', u',');
}

}

using namespace janelas_de_viagens;

// the list of transport documents: driver and recording state, then the typed filter and order
TMontarControleDeViagens::TMontarControleDeViagens(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("MontarControledeViagens"));
    setWindowTitle(QStringLiteral("Controle de viagens"));
    if (ModuloDados)
        qryCT.setConnection(&ModuloDados->Empresa);
    // The list is for reading; changes go through the dialog and GravarViagem.
    qryCT.setLockType(db::LockType::ReadOnly);

    auto *layout = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    auto *periodo = new QGroupBox(QString::fromUtf8("Período"), this);
    auto *lperiodo = new QHBoxLayout(periodo);
    const auto data = [this](const char *nome) {
        auto *d = new QDateEdit(this);
        d->setObjectName(QString::fromLatin1(nome));
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        // The server's date is preferred, so a workstation with a wrong clock still opens on the
        // right day.
        d->setDate(ModuloDados ? ModuloDados->ObterDataHoraServidor().date() : QDate::currentDate());
        return d;
    };
    edtDe = data("edtDe");
    edtAte = data("edtAte");
    const auto rotulo = [this](QHBoxLayout *l, const QString &texto, QWidget *w) {
        auto *r = new QLabel(texto, this);
        r->setBuddy(w);
        l->addWidget(r);
        l->addWidget(w);
    };
    rotulo(lperiodo, QStringLiteral("De:"), edtDe);
    rotulo(lperiodo, QString::fromUtf8("Até:"), edtAte);
    topo->addWidget(periodo);
    auto *motorista = new TEdicao(this);
    // F2: the registered drivers, found by name, the chosen one's code in the box
    motorista->OnMenuLookup.set([this](QObject *) {
        // The first column of this query is named again as the code to bring back. The name label
        // is refreshed here when the search reports a choice, without waiting for the box to lose
        // focus.
        if (LocalizarCodigo(edtMotorista, {windowTitle() + QStringLiteral(": Localizar"),
                                           QStringLiteral("select c.NUMCAD as Motorista, c.NOMECAD as Nome from CADASTRO c "
                                                          "join Motorista m on m.motorista = c.NUMCAD"),
                                           QStringLiteral("Motorista"), {}}))
            MostrarMotorista();
    });
    edtMotorista = motorista;
    edtMotorista->setObjectName(QStringLiteral("edtMotorista"));
    lblMotorista = new QLabel(this);
    lblMotorista->setObjectName(QStringLiteral("lblMotorista"));
    rotulo(topo, QStringLiteral("Motorista"), edtMotorista);
    topo->addWidget(lblMotorista);
    auto *apontamento = new QGroupBox(QStringLiteral(" Apontamento "), this);
    auto *lapontamento = new QHBoxLayout(apontamento);
    rdbAlterar = new QRadioButton(QStringLiteral("Alterar"), apontamento);
    rdbIncluir = new QRadioButton(QStringLiteral("Incluir"), apontamento);
    rdbTodos = new QRadioButton(QStringLiteral("Todos"), apontamento);
    rdbAlterar->setObjectName(QStringLiteral("rdbAlterar"));
    rdbIncluir->setObjectName(QStringLiteral("rdbIncluir"));
    rdbTodos->setObjectName(QStringLiteral("rdbTodos"));
    // The window starts on documents whose journey start is still empty, those waiting to be
    // recorded.
    rdbIncluir->setChecked(true);
    for (QRadioButton *r : {rdbAlterar, rdbIncluir, rdbTodos})
        lapontamento->addWidget(r);
    topo->addWidget(apontamento);
    auto *botoesTopo = new QVBoxLayout;
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnMaisFiltros = new QPushButton(QStringLiteral("Mais filtros..."), this);
    btnMaisFiltros->setObjectName(QStringLiteral("btnMaisFiltros"));
    botoesTopo->addWidget(btnPesquisar);
    botoesTopo->addWidget(btnMaisFiltros);
    topo->addLayout(botoesTopo);
    memFiltro = new QPlainTextEdit(this);
    memFiltro->setObjectName(QStringLiteral("memFiltro"));
    memFiltro->setMaximumHeight(60);
    topo->addWidget(memFiltro, 1);
    layout->addLayout(topo);

    grdCT = new ui::DatasetGrid(this);
    grdCT->setObjectName(QStringLiteral("grdCT"));
    // Each entry is field name, width and title, separated by tabs. The names must match the
    // aliases in sql() letter by letter, including the spelling "Iníco da Jornada".
    grdCT->setSelected({QStringLiteral("Interno\t8\tInterno"), QStringLiteral("Documento\t16\tDocumento"),
                        QString::fromUtf8("Emissão\t10\tEmissão"), QStringLiteral("Remetente\t25\tRemetente"),
                        QString::fromUtf8("Destinatário\t25\tDestinatário"), QString::fromUtf8("Veículo\t8\tVeículo"),
                        QStringLiteral("Placa\t8\tPlaca"), QStringLiteral("Valor\t12\tValor"),
                        QString::fromUtf8("Iníco da Jornada\t16\tIníco da Jornada"), QString::fromUtf8("Fim da Jornada\t16\tFim da Jornada"),
                        QStringLiteral("KM Inicial\t10\tKM Inicial"), QStringLiteral("Km Final\t10\tKm Final"),
                        QStringLiteral("Destino\t20\tDestino"), QString::fromUtf8("Previsão de Chegada\t16\tPrevisão de Chegada"),
                        QString::fromUtf8("Situação\t4\tSituação"), QString::fromUtf8("Observação do Motorista\t30\tObservação do Motorista"),
                        QString::fromUtf8("Reembolso Almoço\t10\tReembolso Almoço"), QStringLiteral("Reembolso Jantar\t10\tReembolso Jantar"),
                        QStringLiteral("Reembolso Pernoite\t10\tReembolso Pernoite")});
    grdCT->setDataSource(&dtsCT);
    layout->addWidget(grdCT, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnListar = new QPushButton(QStringLiteral("Listar..."), this);
    btnListar->setObjectName(QStringLiteral("btnListar"));
    btnEditar = new QPushButton(QStringLiteral("&Editar..."), this);
    btnEditar->setObjectName(QStringLiteral("btnEditar"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    for (QPushButton *b : {btnListar, btnEditar, btnFechar})
        botoes->addWidget(b);
    layout->addLayout(botoes);
    resize(980, 520);

    connect(btnPesquisar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TMontarControledeViagens::btnPesquisarClick"), [this] { Pesquisar(ordem_); }));
    connect(btnMaisFiltros, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TMontarControledeViagens::btnMaisFiltrosClick"), [this] { MaisFiltros(); }));
    connect(btnEditar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TMontarControledeViagens::btnEditarClick"), [this] { Editar(); }));
    connect(grdCT, &ui::DatasetGrid::recordActivated, this,
            Protegido(this, QStringLiteral("TMontarControledeViagens::grdCTDblClick"), [this] { Editar(); }));
    connect(btnListar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TMontarControledeViagens::btnListarClick"), [this] { Listar(); }));
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(edtMotorista, &QLineEdit::editingFinished, this,
            Protegido(this, QStringLiteral("TMontarControledeViagens::edtMotoristaExit"), [this] { MostrarMotorista(); }));
    // The field's name is copied into the handler because Pesquisar closes and reopens the query
    // that the field belongs to.
    connect(grdCT, &ui::DatasetGrid::titleClicked, this, [this](db::Field *f) {
        if (f)
            Protegido(this, QStringLiteral("TMontarControledeViagens::grdCTTitleButtonClick"), [this, nome = f->fieldName()] { Pesquisar(nome); })();
    });
    Memoria.addText(QStringLiteral("memFiltro.Text"), [this] { return memFiltro->toPlainText(); },
                    [this](const QString &t) { memFiltro->setPlainText(t); });
    Memoria.addText(QStringLiteral("Info.Ordem"), [this] { return ordem_; }, [this](const QString &t) { ordem_ = t; });
    Memoria.addText(QStringLiteral("edtMotorista.Text"), [this] { return edtMotorista->text(); },
                    [this](const QString &t) { edtMotorista->setText(t); });
    // Dates are kept as ISO text, independent of the display format. Text that does not read as a
    // date leaves the initial one in place.
    for (QDateEdit *d : {edtDe, edtAte})
        Memoria.addText(d->objectName() + QStringLiteral(".Date"), [d] { return d->date().toString(Qt::ISODate); },
                        [d](const QString &t) {
                            if (const QDate x = QDate::fromString(t, Qt::ISODate); x.isValid())
                                d->setDate(x);
                        });
    InicializarCustomizacao();
}

// The grid is a child widget, deleted by the base class after the members of this one are gone. It
// is detached first so it does not hold a data source that no longer exists.
TMontarControleDeViagens::~TMontarControleDeViagens()
{
    grdCT->setDataSource(nullptr);
    qryCT.close();
}

// The first two pieces go inside the inner select, right after "where", so each must be empty or
// end in "and ". The filter and order stand outside, over the derived table x, and can therefore
// use its aliases such as [Emissão] or [Valor]. The left join to DocViagens keeps documents
// without a trip row, whose journey start is then null. The caller binds DATAINI and DATAFIN.
QString TMontarControleDeViagens::sql(const QString &motorista, const QString &apontamento, const QString &filtro, const QString &ordem) const
{
    return QString::fromUtf8(
               "select * from (select d.NUMINT as Interno, cast(ltrim(rtrim(coalesce(d.CODDOC, '') + ' ' + coalesce(cast(d.NUMDOC as varchar(20)), '') "
               "+ ' ' + coalesce(d.SERDOC, ''))) as varchar(40)) as Documento, d.DATAEMI as [Emissão], d.REMETENTE as [Nº remetente], "
               "cast(r.NOMECAD as varchar(60)) as Remetente, d.DESTINAT as [Nº destinatário], cast(t.NOMECAD as varchar(60)) as [Destinatário], "
               "d.CodMotorista, d.Veículo as [Veículo], cast(d.VALORLCTO as numeric(15,2)) as Valor, v.InicioJornada as [Iníco da Jornada], "
               "v.ChegadaCanteiro as [Chegada no Canteiro], v.SaidaCanteiro as [Saída do Canteiro], v.FimJornada as [Fim da Jornada], "
               "v.KmInicial as [KM Inicial], v.KmFinal as [Km Final], cast(d.LOCENTREGA as varchar(60)) as Destino, cast(d.PLACA as varchar(8)) as Placa, "
               "d.PrevisaoChegada as [Previsão de Chegada], cast(d.SITPGTO as varchar(1)) as [Situação], "
               "cast(v.ObsMotorista as varchar(100)) as [Observação do Motorista], v.ValorAlmoco as [Reembolso Almoço], "
               "v.ValorJantar as [Reembolso Jantar], v.ValorPernoite as [Reembolso Pernoite] "
               "from DOCREC d left join DocViagens v on v.Chave_Docrec = d.NUMINT left join CADASTRO r on r.NUMCAD = d.REMETENTE "
               "left join CADASTRO t on t.NUMCAD = d.DESTINAT\n"
               "where ")
        + motorista + QStringLiteral("\n") + apontamento
        + QString::fromUtf8("\nd.Tipo = 'Conhecimento de transporte' and d.DATAEMI >= :DATAINI and d.DATAEMI < :DATAFIN) x\n") + filtro
        + QStringLiteral("\n") + ordem;
}

void TMontarControleDeViagens::Pesquisar(const QString &ordem, bool avisarVazia)
{
    bool ok = false;
    const int motorista = edtMotorista->text().trimmed().toInt(&ok);
    // Text that is not a number and the number 0 are both refused, so the list is not opened for
    // all drivers at once.
    if (!ok || motorista == 0)
        throw EErro(QStringLiteral("O Motorista deve ser definido"));
    TAmpulheta ampulheta;
    // The code has been converted to an integer, so just digits enter the statement.
    const QString linhaMotorista = QStringLiteral("d.CodMotorista=%1 and ").arg(motorista);
    const QString apontamento = rdbAlterar->isChecked()   ? QStringLiteral("v.InicioJornada is not null and ")
                                : rdbIncluir->isChecked() ? QStringLiteral("v.InicioJornada is null and ")
                                                          : QString();
    // The upper bound is the midnight after the chosen day, compared with "less than". A period
    // from 01/03 to 31/03 runs up to, but not including, 01/04 00:00, so documents with a time on
    // the last day are found.
    const auto abrir = [&](const QString &filtro, const QString &linhaOrdem) {
        qryCT.close();
        qryCT.setSql(sql(linhaMotorista, apontamento, filtro, linhaOrdem));
        qryCT.paramByName(QStringLiteral("DATAINI")).setValue(QDateTime(edtDe->date(), QTime(0, 0)));
        qryCT.paramByName(QStringLiteral("DATAFIN")).setValue(QDateTime(edtAte->date().addDays(1), QTime(0, 0)));
        qryCT.open();
    };
    // the fields first: the filter's labels and the order are checked against them
    abrir(QStringLiteral("where 1 = 0"), QString());
    const QString texto = memFiltro->toPlainText();
    const QString condicao = texto.trimmed().isEmpty() ? QString() : MontarFiltroSQL(texto, qryCT);
    // The order comes from a clicked title or from the remembered setting. A name that is no
    // longer a field of the query is dropped and the list falls back to the issue date.
    const db::Field *campo = ordem.trimmed().isEmpty() ? nullptr : qryCT.findField(ordem.trimmed());
    // The issue date closes the order in both branches. It is left out here because SQL Server
    // refuses a column repeated in "order by". A click on Valor gives [Valor],[Emissão].
    const QString coluna = campo && campo->fieldName() != QString::fromUtf8("Emissão") ? campo->fieldName() : QString();
    abrir(condicao.isEmpty() ? QString() : QStringLiteral("WHERE ") + condicao,
          coluna.isEmpty() ? QString::fromUtf8("ORDER BY [Emissão]") : QString::fromUtf8("ORDER BY [%1],[Emissão]").arg(coluna));
    // Stored after the query opened, so an order that failed is not remembered. Empty stands for
    // the issue date alone.
    ordem_ = coluna;
    if (qryCT.isEmpty() && avisarVazia)
        ui::warning(windowTitle(), QStringLiteral("Nenhum documento de transporte foi encontrado"));
}

void TMontarControleDeViagens::MaisFiltros()
{
    // The filter dialog needs the query's fields, not its rows, so an empty result is enough and
    // no driver is required. With "1 = 0" the dates have no effect, but the parameters still need
    // a value.
    if (!qryCT.isActive()) {
        qryCT.setSql(sql(QString(), QString(), QStringLiteral("where 1 = 0"), QString()));
        qryCT.paramByName(QStringLiteral("DATAINI")).setValue(QDateTime(edtDe->date(), QTime(0, 0)));
        qryCT.paramByName(QStringLiteral("DATAFIN")).setValue(QDateTime(edtAte->date(), QTime(0, 0)));
        qryCT.open();
    }
    QString filtro = memFiltro->toPlainText();
    TFiltroEdicao dialogo(this, nullptr, filtro, qryCT);
    if (ui::runModal(&dialogo) != QDialog::Accepted)
        return;
    // The dialog hands its result back through the variable it was given; on cancel the box keeps
    // its text. The list is not searched again until the operator asks for it.
    memFiltro->setPlainText(filtro);
}

// Empty or non-numeric text converts to 0 and leaves the label blank. The join with Motorista
// shows a name just for registered drivers, so the code of another person in CADASTRO gives a
// blank too.
void TMontarControleDeViagens::MostrarMotorista()
{
    lblMotorista->clear();
    const int motorista = edtMotorista->text().trimmed().toInt();
    if (motorista <= 0 || !ModuloDados)
        return;
    db::Dataset d(QStringLiteral("qryMotorista"));
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QStringLiteral("select c.NOMECAD from CADASTRO c join Motorista m on m.motorista = c.NUMCAD where c.NUMCAD = :N"));
    d.paramByName(QStringLiteral("N")).setValue(motorista);
    d.open();
    if (!d.isEmpty())
        lblMotorista->setText(d.field(0).asString());
}

void TMontarControleDeViagens::Editar()
{
    if (!qryCT.isActive() || qryCT.isEmpty()) {
        ui::warning(windowTitle(), QStringLiteral("Nenhum documento de transporte foi selecionado"));
        return;
    }
    // The number is taken before the dialog opens, because the search afterwards reopens the query
    // and the current row is lost.
    const int documento = qryCT.fieldByName(QStringLiteral("Interno")).asInteger();
    // The last argument tells the dialog whether it corrects a recorded trip, which decides the
    // fuellings it lists and whether "Adicionar" is shown.
    EditarControleDeViagem(documento, qryCT.fieldByName(QStringLiteral("CodMotorista")).asInteger(),
                           qryCT.fieldByName(QString::fromUtf8("Veículo")).asInteger(), rdbAlterar->isChecked());
    // The empty-list warning is turned off because an empty list is a normal outcome here: under
    // "Incluir", a document that has just received its journey start leaves the list. In that case
    // the search for the row below finds nothing.
    Pesquisar(ordem_, false);
    qryCT.locate(QStringLiteral("Interno"), documento);
}

void TMontarControleDeViagens::Listar()
{
    if (!qryCT.isActive() || qryCT.isEmpty()) {
        ui::warning(windowTitle(), QStringLiteral("Nenhum documento de transporte foi selecionado"));
        return;
    }
    // The sheet covers the current document, not the whole list, and is read afresh from the
    // database.
    db::Dataset ficha(QStringLiteral("qryFicha"));
    AbrirFichaDaViagem(ficha, qryCT.fieldByName(QStringLiteral("Interno")).asInteger());
    ImprimirLista(QStringLiteral("Controle de viagens: Listagem"), ficha);
}

// The trip as it stood when the dialog opened. ViagemAlterada compares the boxes with it and
// GravarViagem compares the stored row with it, so it must not be altered while the operator
// types. The type is completed here, and the dialog's destructor has to be defined after it
// because a unique_ptr owns it.
struct TEdicaoControleDeViagens::Lido {
    TViagem viagem;
};

// Builds the controls, then loads the trip and its fuellings. The event handlers of the fuelling
// dataset are attached before its first opening, since the handler for the marks is itself
// installed by afterOpen.
TEdicaoControleDeViagens::TEdicaoControleDeViagens(QWidget *dono, int documento, int motorista, int veiculo, bool alterar)
    : QDialog(dono), documento_(documento), motorista_(motorista), veiculo_(veiculo), alterar_(alterar), lido_(std::make_unique<Lido>())
{
    setObjectName(QStringLiteral("EdicaoControledeViagens"));
    setWindowTitle(QString::fromUtf8("Controle de viagens: Edição"));
    if (ModuloDados)
        Abastecimento.setConnection(&ModuloDados->Empresa);
    // the marks are edited in memory only; closing writes what they say
    Abastecimento.setLockType(db::LockType::BatchOptimistic);
    // The opening creates a temporary table and the closing removes it, so the two handlers belong
    // together; AbrirAbastecimentos goes through both when it reopens.
    Abastecimento.beforeOpen.set([](db::Dataset &ds) {
        if (ModuloDados)
            ModuloDados->DoBeforeOpen(ds);
        CriarTabelaTemporariaBeforeOpen(ds);
    });
    Abastecimento.afterClose.set([](db::Dataset &ds) { RemoverTabelaTemporaria(ds); });

    auto *layout = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    const auto momento = [this](const char *nome) {
        auto *e = new QDateTimeEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
        // Qt shows the special text while the value equals the minimum. The text is a space
        // because an empty string would turn this display off and show 30/12/1899.
        e->setMinimumDateTime(VazioDaViagem());
        e->setSpecialValueText(QStringLiteral(" "));
        e->setDateTime(VazioDaViagem());
        return e;
    };
    const auto linha = [this, campos](const QString &texto, QWidget *w) {
        auto *r = new QLabel(texto, this);
        r->setBuddy(w);
        campos->addRow(r, w);
        // The filter gives these boxes the Enter key handling of eventFilter. The grid is not
        // added through here and keeps its own keys.
        w->installEventFilter(this);
    };
    edtInicioJornada = momento("edtInicioJornada");
    edtChegadaCanteiro = momento("edtChegadaCanteiro");
    edtSaidaCanteiro = momento("edtSaidaCanteiro");
    edtFimJornada = momento("edtFimJornada");
    const auto texto = [this](const char *nome) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    edtKmInicial = texto("edtKmInicial");
    edtKmFinal = texto("edtKmFinal");
    edtObservacao = texto("edtObservacao");
    // The same 100 characters that GravarViagem cuts the note to, so the operator sees the limit
    // while typing.
    edtObservacao->setMaxLength(100);
    edtKm = texto("edtKm");
    edtKm->setReadOnly(true);
    linha(QString::fromUtf8("Data e hora início jornada"), edtInicioJornada);
    linha(QStringLiteral("Data e hora chegada no canteiro"), edtChegadaCanteiro);
    linha(QString::fromUtf8("Data e hora saída no canteiro"), edtSaidaCanteiro);
    linha(QStringLiteral("Data e hora Fim de Jornada"), edtFimJornada);
    linha(QStringLiteral("Km Inicial"), edtKmInicial);
    linha(QStringLiteral("Km final"), edtKmFinal);
    linha(QStringLiteral("Km"), edtKm);
    linha(QString::fromUtf8("Observação"), edtObservacao);
    layout->addLayout(campos);
    layout->addWidget(new QLabel(QStringLiteral("Abastecimentos"), this));
    grdAbastecimentos = new TGradeEdicao(this);
    grdAbastecimentos->setObjectName(QStringLiteral("grdAbastecimentos"));
    grdAbastecimentos->setSelected({QStringLiteral("Marca\t5\tMarca"), QStringLiteral("Tipo\t8\tTipo"), QStringLiteral("CoDDoc\t6\tDoc."),
                                    QString::fromUtf8("DataEmi\t10\tEmissão"), QStringLiteral("produto\t8\tProduto"),
                                    QString::fromUtf8("Descrição\t25\tDescrição do produto"), QStringLiteral("Quantidade\t10\tQuantidade"),
                                    QString::fromUtf8("Histórico\t25\tHistórico"), QStringLiteral("Requisitante\t8\tRequisitante"),
                                    QStringLiteral("Nome do Requisitane\t25\tNome do Requisitane"), QString::fromUtf8("Veículo\t8\tVeículo"),
                                    QString::fromUtf8("Descrição do Veículo\t25\tDescrição do Veículo")});
    // "Marca" is a box to tick; the tick marks the whole fuelling document, as a double click does
    grdAbastecimentos->setControlType({QStringLiteral("Marca;CheckBox;1;0")});
    grdAbastecimentos->setDataSource(&dtsAbastecimento);
    Abastecimento.afterOpen.chain([this](db::Dataset &ds) {
        // The handler is put on the field at each opening, so it holds for the field of the
        // current result. A tick by the operator goes on to Marcar; the changes that Marcar and
        // AbrirAbastecimentos make themselves are recognised by marcando_ and ignored, which
        // prevents endless recursion.
        if (db::Field *marca = ds.findField(QStringLiteral("Marca")))
            marca->onChange.chain([this](db::Field &campo) {
                if (marcando_)
                    return;
                Marcar(campo.asInteger() != 0);
            });
    });
    layout->addWidget(grdAbastecimentos, 1);
    auto *botoes = new QHBoxLayout;
    btnAdicionar = new QPushButton(QStringLiteral("Adicionar"), this);
    btnAdicionar->setObjectName(QStringLiteral("lblAdicionar"));
    btnAdicionar->setFlat(true);
    // In a first recording the free fuellings are listed from the start, so there is nothing to
    // add.
    btnAdicionar->setVisible(alterar_);
    botoes->addWidget(btnAdicionar);
    botoes->addStretch();
    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    botoes->addWidget(btnOk);
    layout->addLayout(botoes);
    resize(900, 560);

    // Ok merely closes: the writing happens in closeEvent, so closing by the window frame saves in
    // the same way.
    connect(btnOk, &QPushButton::clicked, this, &QWidget::close);
    connect(btnAdicionar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoControledeViagens::lblAdicionarClick"), [this] { Adicionar(); }));
    for (QLineEdit *e : {edtKmInicial, edtKmFinal})
        connect(e, &QLineEdit::editingFinished, this, [this] { MostrarKm(); });
    connect(grdAbastecimentos, &QAbstractItemView::doubleClicked, this,
            Protegido(this, QStringLiteral("TEdicaoControledeViagens::grdAbastecimentosDblClick"), [this] { AlternarMarca(); }));
    // With this context the shortcut acts while the grid itself has the focus, so a space typed in
    // another box, such as the note, is not taken for a mark.
    auto *espaco = new QShortcut(QKeySequence(Qt::Key_Space), grdAbastecimentos, nullptr, nullptr, Qt::WidgetShortcut);
    connect(espaco, &QShortcut::activated, this,
            Protegido(this, QStringLiteral("TEdicaoControledeViagens::grdAbastecimentosEspaco"), [this] { AlternarMarca(); }));

    if (ModuloDados) {
        // Kept before the boxes are filled, since it is the reference for detecting changes.
        lido_->viagem = LerViagem(ModuloDados->Empresa, documento_);
        const TViagem &v = lido_->viagem;
        MostrarNaViagem(edtInicioJornada, v.InicioJornada);
        MostrarNaViagem(edtChegadaCanteiro, v.ChegadaCanteiro);
        MostrarNaViagem(edtSaidaCanteiro, v.SaidaCanteiro);
        MostrarNaViagem(edtFimJornada, v.FimJornada);
        edtKmInicial->setText(TextoDaViagem(v.KmInicial));
        edtKmFinal->setText(TextoDaViagem(v.KmFinal));
        edtObservacao->setText(v.ObsMotorista);
        // Setting the text from code does not emit editingFinished, so the distance is worked out
        // here explicitly.
        MostrarKm();
        AbrirAbastecimentos(false);
    }
}

// The grid is detached before the members go, as in the list window, and the explicit close lets
// afterClose remove the temporary table while the dataset is still whole.
TEdicaoControleDeViagens::~TEdicaoControleDeViagens()
{
    grdAbastecimentos->setDataSource(nullptr);
    Abastecimento.close();
}

bool TEdicaoControleDeViagens::eventFilter(QObject *o, QEvent *e)
{
    // Enter moves to the next control
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(e)->key();
        // Returning true consumes the key. Otherwise it would reach the dialog, where Enter can
        // press a default button and so close and save a half-filled trip.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Lists the items of the internal and external fuellings of this driver and vehicle, one row per
// item. In change mode the document's own links are listed, and `comLivres` adds the unlinked
// ones. The marks come from the database first; those the operator touched are then laid over
// them.
void TEdicaoControleDeViagens::AbrirAbastecimentos(bool comLivres)
{
    // the same link value in both parts: the document in change mode, none (0) otherwise
    const QString livresInternos = comLivres ? QStringLiteral(" or d.VinculoCTR is null ") : QString();
    const QString livresExternos = comLivres ? QStringLiteral(" or d.VinculoCTR is null ") : QString();
    // Both halves of the union use these expressions, and the casts give them the same types and
    // lengths, as the union needs matching columns. A fuelling that has a link arrives marked.
    const QString colunas = QString::fromUtf8(
        "case when d.VinculoCTR is not null then 1 else 0 end as Marca, cast(d.NUMINT as int) as Numint, cast(d.CODDOC as varchar(3)) as CoDDoc, "
        "cast(d.DATAEMI as datetime) as DataEmi, cast(d.HISTORICO as varchar(100)) as [Histórico], ");
    const QString comuns = QString::fromUtf8(
        "cast(i.NUMREF as int) as produto, cast(r.Ident as varchar(60)) as [Descrição], cast(i.QTDE as numeric(15,4)) as Quantidade, cast(d.Veículo as int) as [Veículo], "
        "cast(v.Descrição as varchar(60)) as [Descrição do Veículo], cast(d.CodMotorista as int) as CodMotorista ");
    Abastecimento.close();
    Abastecimento.setSql(
        QString::fromUtf8("select cast('Interno' as varchar(7)) as Tipo, ") + colunas
        + QString::fromUtf8("cast(d.CLIENTE as int) as Requisitante, cast(c.NOMECAD as varchar(60)) as [Nome do Requisitane], ") + comuns
        + QString::fromUtf8("from DOCREC d join DOCRECIT i on i.NUMINT = d.NUMINT left join REF r on r.NUMREF = i.NUMREF "
                            "left join CADASTRO c on c.NUMCAD = d.CLIENTE left join Veículo v on v.Veículo = d.Veículo "
                            "where d.Tipo = 'Abastecimento interno' and (coalesce(d.VinculoCTR, 0) = coalesce(:VinculoCTR, 0)")
        + livresInternos
        + QString::fromUtf8(") and d.CodMotorista = :Motorista and d.Veículo = :Veiculo\n"
                            "union all select cast('Externo' as varchar(7)) as Tipo, ")
        + colunas + QString::fromUtf8("cast(d.FORNECEDOR as int) as Requisitante, cast(c.NOMECAD as varchar(60)) as [Nome do Requisitane], ") + comuns
        + QString::fromUtf8("from DOCPAG d join DOCPAGCP i on i.NUMINT = d.NUMINT join REF r on r.NUMREF = i.NUMREF and r.e_Combustivel = 'S' "
                            "left join CADASTRO c on c.NUMCAD = d.FORNECEDOR left join Veículo v on v.Veículo = d.Veículo "
                            "where d.Tipo = 'Abastecimento externo' and (coalesce(d.VinculoCTR, 0) = coalesce(:VinculoCTR2, 0)")
        + livresExternos
        + QString::fromUtf8(") and d.CodMotorista = :Motorista2 and d.Veículo = :Veiculo2\n"
                            "order by Marca desc, DataEmi desc, Tipo"));
    // Since a null link is read as 0, the value 0 selects the unlinked fuellings. A first
    // recording therefore offers the free ones, while for document 500 in change mode the rows
    // with link 500 come.
    const QVariant vinculo = alterar_ ? QVariant(documento_) : QVariant(0);
    // Each half of the union has its own parameter names, so every value is set twice.
    for (const char *p : {"VinculoCTR", "VinculoCTR2"})
        Abastecimento.paramByName(QString::fromLatin1(p)).setValue(vinculo);
    for (const char *p : {"Motorista", "Motorista2"})
        Abastecimento.paramByName(QString::fromLatin1(p)).setValue(motorista_);
    for (const char *p : {"Veiculo", "Veiculo2"})
        Abastecimento.paramByName(QString::fromLatin1(p)).setValue(veiculo_);
    Abastecimento.open();
    // the marks the operator already changed survive the reopening
    if (marcas_.isEmpty())
        return;
    for (int i = 1; i <= Abastecimento.recordCount(); ++i) {
        Abastecimento.setRecNo(i);
        // The same key as in GravarViagem: the origin goes with the number, because an internal
        // and an external fuelling can share a number.
        const QPair<bool, int> chave{Abastecimento.fieldByName(QStringLiteral("Tipo")).asString() == u"Externo",
                                     Abastecimento.fieldByName(QStringLiteral("Numint")).asInteger()};
        if (marcas_.contains(chave)) {
            // Without the flag each value set here would call Marcar, which walks the same dataset
            // and would move the current row in the middle of this loop. The rollback object
            // restores it even when a post throws.
            const QScopedValueRollback<bool> restaurando(marcando_, true);
            Abastecimento.edit();
            Abastecimento.fieldByName(QStringLiteral("Marca")).setValue(marcas_.value(chave) ? 1 : 0);
            Abastecimento.post();
        }
    }
    if (!Abastecimento.isEmpty())
        Abastecimento.first();
}

// Sets the mark on the items of the current row's document and remembers the choice by document,
// so it outlives a reopening. For a document with three items, ticking one ticks the three.
// Nothing reaches the database here.
void TEdicaoControleDeViagens::Marcar(bool marcado)
{
    if (!Abastecimento.isActive() || Abastecimento.isEmpty())
        return;
    // Taken before the loop, which moves the current row.
    const QPair<bool, int> chave{Abastecimento.fieldByName(QStringLiteral("Tipo")).asString() == u"Externo",
                                 Abastecimento.fieldByName(QStringLiteral("Numint")).asInteger()};
    const int atual = Abastecimento.recNo();
    const QScopedValueRollback<bool> marcando(marcando_, true);
    // every item of the document follows: a fuelling is linked whole
    for (int i = 1; i <= Abastecimento.recordCount(); ++i) {
        Abastecimento.setRecNo(i);
        if (Abastecimento.fieldByName(QStringLiteral("Tipo")).asString() == (chave.first ? u"Externo" : u"Interno")
            && Abastecimento.fieldByName(QStringLiteral("Numint")).asInteger() == chave.second) {
            Abastecimento.edit();
            Abastecimento.fieldByName(QStringLiteral("Marca")).setValue(marcado ? 1 : 0);
            Abastecimento.post();
        }
    }
    // The operator's row is restored, as the loop ends on the last one.
    Abastecimento.setRecNo(atual);
    marcas_[chave] = marcado;
    // Also set when a mark goes back to its first state; writing an unchanged link again is
    // accepted by GravarViagem.
    sujo_ = true;
}

// Used by double click and the space bar: the current row's mark is inverted and Marcar carries
// the new value to the rest of the document.
void TEdicaoControleDeViagens::AlternarMarca()
{
    if (Abastecimento.isActive() && !Abastecimento.isEmpty())
        Marcar(Abastecimento.fieldByName(QStringLiteral("Marca")).asInteger() == 0);
}

void TEdicaoControleDeViagens::Adicionar()
{
    // Reopening loses the position, so the row number is noted first and restored when the new
    // result has that many rows.
    const int atual = Abastecimento.isActive() ? Abastecimento.recNo() : 0;
    AbrirAbastecimentos(true);
    if (atual > 0 && atual <= Abastecimento.recordCount())
        Abastecimento.setRecNo(atual);
}

// Shows the distance for the text as typed. Incomplete or unreadable readings leave the box blank
// without an error; the complaint about a bad number comes on saving.
void TEdicaoControleDeViagens::MostrarKm()
{
    const QVariant km = KmRodados(edtKmInicial->text(), edtKmFinal->text());
    edtKm->setText(km.isNull() ? QString() : QString::number(km.toLongLong()));
}

// Moments are compared as values, the readings as text against the form in which they were first
// shown. Retyping "1250" as "1250,0" therefore counts as a change and leads to a write of the same
// value.
bool TEdicaoControleDeViagens::ViagemAlterada() const
{
    const TViagem &v = lido_->viagem;
    return MomentoDaViagem(edtInicioJornada) != v.InicioJornada || MomentoDaViagem(edtChegadaCanteiro) != v.ChegadaCanteiro
           || MomentoDaViagem(edtSaidaCanteiro) != v.SaidaCanteiro || MomentoDaViagem(edtFimJornada) != v.FimJornada
           || edtKmInicial->text() != TextoDaViagem(v.KmInicial) || edtKmFinal->text() != TextoDaViagem(v.KmFinal) || edtObservacao->text() != v.ObsMotorista;
}

// Gathers what changed, and hands it to GravarViagem in one call. Trip and links are judged
// separately: marking a fuelling alone writes no trip row and asks no question about
// reimbursements. If neither changed, the database is not touched.
void TEdicaoControleDeViagens::Gravar()
{
    // A further close after a successful write does nothing, so the questions are not asked and
    // the row is not written twice.
    if (!ModuloDados || gravado_)
        return;
    std::optional<TViagem> viagem;
    if (ViagemAlterada()) {
        // Starting from the row read keeps what the dialog does not show, above all the
        // reimbursement values that AjustarReembolsos compares with the standards.
        TViagem v = lido_->viagem;
        v.InicioJornada = MomentoDaViagem(edtInicioJornada);
        v.ChegadaCanteiro = MomentoDaViagem(edtChegadaCanteiro);
        v.SaidaCanteiro = MomentoDaViagem(edtSaidaCanteiro);
        v.FimJornada = MomentoDaViagem(edtFimJornada);
        v.KmInicial = NumeroDaViagem(edtKmInicial);
        v.KmFinal = NumeroDaViagem(edtKmFinal);
        v.ObsMotorista = edtObservacao->text();
        // The questions come after the numbers were accepted and before GravarViagem opens its
        // transaction, so no transaction stays open while the operator decides. An answer other
        // than 6 keeps the trip's own value.
        AjustarReembolsos(v, LerParametrosDaViagem(ModuloDados->Empresa), [](int i) {
            return MensagemPergunta(QString::fromUtf8(RegrasDasRefeicoes()[i].Pergunta), 4 | 0x100) == 6;
        });
        viagem = v;
    }
    QList<TAbastecimentoDaViagem> abastecimentos;
    if (sujo_) {
        const int atual = Abastecimento.recNo();
        // The whole list goes, one entry per item, unmarked ones included, because those are what
        // tells GravarViagem to unlink. It reduces repeated documents to one.
        for (int i = 1; i <= Abastecimento.recordCount(); ++i) {
            Abastecimento.setRecNo(i);
            abastecimentos << TAbastecimentoDaViagem{Abastecimento.fieldByName(QStringLiteral("Tipo")).asString() == u"Externo",
                                                     Abastecimento.fieldByName(QStringLiteral("Numint")).asInteger(),
                                                     Abastecimento.fieldByName(QStringLiteral("Marca")).asInteger() != 0};
        }
        if (atual > 0)
            Abastecimento.setRecNo(atual);
    }
    if (!viagem && !sujo_)
        return;
    // A null pointer means "leave this part alone", which differs from an empty list or an empty
    // trip. The row read at opening goes along so that a change made at another desk is refused.
    GravarViagem(ModuloDados->Empresa, documento_, viagem ? &*viagem : nullptr, sujo_ ? &abastecimentos : nullptr, &lido_->viagem);
    // Reached when the write succeeded; after an error it stays false, and the operator can
    // correct the data and close again.
    gravado_ = true;
}

void TEdicaoControleDeViagens::closeEvent(QCloseEvent *e)
{
    // A failure in Gravar, such as a bad number or a fuelling linked elsewhere, cancels the
    // closing, so the typed data and marks stay on the screen.
    if (!ExecutarProtegido(this, QStringLiteral("TEdicaoControledeViagens::FormClose"), [this] { Gravar(); })) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void AbrirMontarControleDeViagens(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TMontarControleDeViagens(ui::mainWindow(), std::move(solicitante)));
}

// Returns after the dialog has closed and, if needed, written, which is why the list can search
// again right after this call.
void EditarControleDeViagem(int documento, int motorista, int veiculo, bool alterar)
{
    TEdicaoControleDeViagens dialogo(ui::mainWindow(), documento, motorista, veiculo, alterar);
    ui::runModal(&dialogo);
}

// Opens in `ficha` the one-document sheet for printing. Days and meals are computed here by
// CalcularDiarias and placed in the select as constants, so the sheet follows the same rule as the
// rest of the trip code. Without the data module the dataset is left as it came.
void AbrirFichaDaViagem(db::Dataset &ficha, int documento)
{
    if (!ModuloDados)
        return;
    db::Connection &c = ModuloDados->Empresa;
    const TViagem v = LerViagem(c, documento);
    const TDiarias d = CalcularDiarias(v.InicioJornada, v.FimJornada, v.ChegadaCanteiro, v.SaidaCanteiro, LerParametrosDaViagem(c));
    // the computed columns are our own numbers and formatted moments, never typed text
    const auto dia = [](const QDateTime &m) {
        // An unset moment still yields a typed null column, so the sheet has the same columns for
        // each trip. A start on 10/03/2024 at 07:30 gives '10/03/2024' here and '07:30' in the
        // hour column.
        return m.isValid() ? QStringLiteral("cast('%1' as varchar(10))").arg(m.toString(QStringLiteral("dd/MM/yyyy"))) : QStringLiteral("cast(null as varchar(10))");
    };
    const auto hora = [](const QDateTime &m) {
        return m.isValid() ? QStringLiteral("cast('%1' as varchar(5))").arg(m.toString(QStringLiteral("HH:mm"))) : QStringLiteral("cast(null as varchar(5))");
    };
    ficha.close();
    ficha.setConnection(&c);
    ficha.setLockType(db::LockType::ReadOnly);
    // The two pieces with markers are filled separately before being joined, so each numbers its
    // own from %1. The eight moments go in by a single arg call, which does not search the
    // inserted text for markers again.
    ficha.setSql(QString::fromUtf8(
                     "select d.NUMINT as Numint, d.NUMDOC as [Número], d.DATAEMI as Dataemi, cast(d.PLACA as varchar(8)) as Placa, d.PrevisaoChegada, "
                     "cast(d.LOCENTREGA as varchar(60)) as Destino, cast(m.NOMECAD as varchar(60)) as Motorista, "
                     "%1 as [Data inicio da Jornada], %2 as [Hora inicio da jornada], %3 as [Data chegada no canteiro], %4 as [Hora chegada no canteiro], "
                     "%5 as [Data saída do canteiro], %6 as [Hora saída do canteiro], %7 as [Data fim da Jornada], %8 as [Hora fim da Jornada], "
                     "v.KmInicial as [Km no inico da jornada], v.KmFinal as [Km no Final da jornada], cast(c.NOMECAD as varchar(60)) as Cliente, ")
                     .arg(dia(v.InicioJornada), hora(v.InicioJornada), dia(v.ChegadaCanteiro), hora(v.ChegadaCanteiro), dia(v.SaidaCanteiro),
                          hora(v.SaidaCanteiro), dia(v.FimJornada), hora(v.FimJornada))
                 + QString::fromUtf8("%1 as Diarias, %2 as [Almoço], %3 as Jantar, %4 as Pernoite, %5 as Toco, ")
                       .arg(d.Diarias)
                       .arg(d.Refeicoes[0])
                       .arg(d.Refeicoes[1])
                       .arg(d.Refeicoes[2])
                       .arg(d.Toco)
                 + QString::fromUtf8("d.PESOLIQ as Peso, cast(v.ObsMotorista as varchar(100)) as [Observação] "
                                     "from DOCREC d join CADASTRO m on m.NUMCAD = d.CodMotorista join CADASTRO c on c.NUMCAD = d.CLIENTE "
                                     "left join DocViagens v on v.Chave_Docrec = d.NUMINT where d.NUMINT = :N"));
    // The document number is bound, not written into the text. Driver and customer are inner
    // joins, so a document lacking either in CADASTRO gives an empty sheet, while a missing trip
    // row still gives one with null readings.
    ficha.paramByName(QStringLiteral("N")).setValue(documento);
    ficha.open();
}
