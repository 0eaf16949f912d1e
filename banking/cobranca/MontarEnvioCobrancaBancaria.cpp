/*
 * Lists the open receivables of an account or portfolio, lets the operator mark rows and writes
 * the marked ones to a bank collection file. Typing an account loads its portfolios and codes; a
 * search checks those values, builds the query and preselects the rows already bound to the same
 * batch. The batch is known by its generation date together with the account and the three codes,
 * and the search keeps that date for the generation to use. Generating hands over every listed
 * row, marked or not, along with callbacks that name and write the file, then runs the same query
 * again so the list shows the new bindings.
 */
#include "banking/cobranca/MontarEnvioCobrancaBancaria.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/consulta/FiltroEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/consulta/TotaisDaSelecao.h"
#include "banking/cobranca/CarteiraDeCobranca.h"
#include "banking/cobranca/GeradorDeCobranca.h"
#include "banking/cobranca/RemessaDeCobranca.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

// Returns the first problem found as a message for the operator, or an empty string when the
// search may run. The checks go from the account to the dates and then the codes, so one message
// is shown at a time.
QString ConferirPesquisaDaRemessa(const TDadosDaPesquisaDaRemessa &dados)
{
    bool ok = false;
    // Text that isn't a number and the number 0 are both refused: "12a" clears `ok`, while "0"
    // converts well but names no account.
    if (dados.Conta.trimmed().toInt(&ok) == 0 || !ok)
        return QStringLiteral("A conta corrente deve ser informada");
    if (!dados.DataGeracao.isValid())
        return QString::fromUtf8("A data de geração do arquivo deve ser informada");
    // An account that has sent no file has a null last date and skips this check. Equal moments
    // pass. Without the time of day the generation date is midnight, so if the last file was made
    // today at 14:30, a new one for today is refused until "Usar horário" is ticked and the time
    // is 14:30 or later.
    const QDateTime ultimo = dados.DataUltimoArquivo.toDateTime();
    if (!dados.DataUltimoArquivo.isNull() && ultimo.isValid() && dados.DataGeracao < ultimo)
        return QString::fromUtf8("A data de geração deve ser maior ou igual que a data do último arquivo gerado");
    // what is missing, and where it is kept for the next remittance
    const QString onde = dados.DaCarteira ? QString::fromUtf8(" (grave-o na carteira, em \"Carteira de cobrança: Edição\")")
                                          : QString::fromUtf8(" (grave-o na conta, em \"Conta Corrente: Edição\", página \"Cobrança Bancária\")");
    // The two portfolio codes are tested together so that one message can name both when both are
    // blank; spaces alone count as blank.
    const bool semCodigo = dados.CodigoCarteira.trimmed().isEmpty(), semNumero = dados.NumeroCarteira.trimmed().isEmpty();
    if (semCodigo || semNumero) {
        const QString falta = semCodigo && semNumero ? QString::fromUtf8("informe o \"Código:\" e o \"Número:\" da carteira")
                              : semCodigo            ? QString::fromUtf8("informe o \"Código:\" da carteira")
                                                     : QString::fromUtf8("informe o \"Número:\" da carteira");
        return QString::fromUtf8("Os dados da carteira estão incompletos: ") + falta + onde;
    }
    if (dados.CodigoRemessa.trimmed().isEmpty())
        return QString::fromUtf8("O código da remessa deve ser informado: informe o \"Código:\" da remessa") + onde;
    return {};
}

// Gives the moment that identifies a batch. The query compares it for equality with the stored
// binding, so the same day, or the same minute, must produce the same value each time.
QDateTime DataDeGeracaoDaRemessa(const QDateTime &caixa, bool usarHorario)
{
    // An invalid input stays invalid, which lets ConferirPesquisaDaRemessa report the missing
    // date.
    if (!caixa.isValid())
        return {};
    if (!usarHorario)
        return QDateTime(caixa.date(), QTime(0, 0));
    // Seconds and milliseconds are dropped, as the box doesn't show them: 14:37:52 becomes
    // 14:37:00, and a later search for 14:37 finds the same batch.
    return QDateTime(caixa.date(), QTime(caixa.time().hour(), caixa.time().minute()));
}

// Builds the list's query. The receivables are selected in an inner query and the conditions go
// outside it, so the operator's filter and the order can use the column names given there, such as
// [Data do envio] or Impresso. It leaves five parameters to fill: DATAGER, CONTA, CODCART, NUMCART
// and CODREM, which PassarParametros sets.
QString SqlDaRemessa(const QString &condicao, QChar impressos, const QString &ordem)
{
    // The filter gets its own parentheses because it may hold an "or": without them, "a or b AND
    // Impresso = 'I'" would let rows matching a through whatever their print mark.
    QStringList condicoes;
    if (!condicao.trimmed().isEmpty())
        condicoes << u'(' + condicao + u')';
    // Any value other than 'S' or 'N', such as the 'T' used for all, adds no condition on the
    // print mark.
    if (impressos == u'S')
        condicoes << QStringLiteral("Impresso = 'J'");
    else if (impressos == u'N')
        condicoes << QStringLiteral("Impresso = 'I'");
    // An empty order or "Vencimento" gives the due date and then the key; any other column goes in
    // front of these two. Testing for "Vencimento" keeps that column from being named twice in the
    // same "order by".
    const QString coluna = ordem.trimmed();
    // A document's own row and each further instalment carry the batch's binding, each in its table.
    return QString::fromUtf8(
               "select * from (\n"
               "select f.Chave as Chave, f.Tabela as Tabela, f.DATAVENC as Vencimento, f.DATAEMI as [Emissão], "
               "f.CODDOC as [Código do documento], f.NUMDOC as [Número do documento], f.SERDOC as [Série do documento], "
               "ltrim(coalesce(rtrim(f.CODDOC), '') + ' ' + coalesce(str(f.NUMDOC, 8, 0), '') + ' ' + coalesce(rtrim(f.SERDOC), '')) as Documento, "
               "f.Valor as Valor, f.sitpgto as Sitpgto, f.[Conta Para Cobrança] as [Conta Para Cobrança], f.HISTORICO as Historico, "
               // a document never printed may have no mark at all
               "coalesce(f.SITIMP, 'I') as Impresso, f.Ctrlbolprg as [Data do envio], f.Numcad as Cliente, f.NUMINT as Interno, "
               "cad.CGCCPF as CGCCPF, cad.NOMECAD as [Nome do cliente]\n"
               // the instalment's own row holds the codes it was sent with
               "from DOCFINO f left join DOCRECVC vc on vc.Id = f.Chave and f.Tabela = 'DOCRECVC' "
               "left join DOCREC dr on dr.NUMINT = f.Chave and f.Tabela = 'DOCREC' left join CADASTRO cad on cad.NUMCAD = f.Numcad\n"
               "where f.fluxo = '+' and f.sitpgto = 'P' and f.Valor > 0 and f.Tabela in ('DOCREC', 'DOCRECVC') "
               // a row another account or portfolio sent in this batch belongs to that file: not listed,
               // so this "Gerar" neither releases it nor takes it over
               "and (f.Ctrlbolprg is null or (f.Ctrlbolprg = :DATAGER and f.[Conta Para Cobrança] = :CONTA "
               "and coalesce(vc.CodigoCarteira, dr.CodigoCarteira, '') = :CODCART and coalesce(vc.NumeroCarteira, dr.NumeroCarteira, '') = :NUMCART "
               "and coalesce(vc.CodigoRemessa, dr.CodigoRemessa, '') = :CODREM))\n"
               ") t\n")
        + (condicoes.isEmpty() ? QString() : QStringLiteral("where ") + condicoes.join(QStringLiteral(" AND ")) + u'\n')
        + (coluna.isEmpty() || coluna == u"Vencimento" ? QStringLiteral("order by [Vencimento], Chave")
                                                        : QStringLiteral("order by [%1], [Vencimento], Chave").arg(coluna));
}

namespace {

// A width of 0 leaves the box free to grow with its layout.
QLineEdit *Caixa(QWidget *dono, const char *nome, int largura = 0)
{
    auto *e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    if (largura)
        e->setMaximumWidth(largura);
    return e;
}

// QDateTimeEdit can't be empty, so its minimum stands for "no date". Qt shows the special text in
// place of the minimum, and that text is a single space because an empty one would turn the
// feature off.
QDateTimeEdit *Data(QWidget *dono, const char *nome)
{
    auto *d = new QDateTimeEdit(dono);
    d->setObjectName(QString::fromLatin1(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    d->setMinimumDateTime(QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    d->setSpecialValueText(QStringLiteral(" "));
    d->setDateTime(d->minimumDateTime());
    return d;
}

// The reverse of the convention in Data: the minimum is read back as an invalid QDateTime. Code
// that reads these boxes directly would take a blank one for a real day in 1900.
QDateTime ValorDaData(const QDateTimeEdit *d) { return d->dateTime() == d->minimumDateTime() ? QDateTime() : d->dateTime(); }

}

// Builds the whole window in code, then connects the signals and finally shows the first totals.
// The data source is made over documentos_, so the dataset has to exist before it.
TMontarEnvioCobrancaBancaria::TMontarEnvioCobrancaBancaria(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante)), documentos_(std::make_unique<db::Dataset>(QStringLiteral("qryDocfinO"))),
      fonte_(std::make_unique<db::DataSource>(documentos_.get()))
{
    setObjectName(QStringLiteral("MontarEnvioCobrancaBancaria"));
    setWindowTitle(QString::fromUtf8("Cobrança bancária: Remessa"));
    // The list is for reading and marking; bindings are written by the generation, not through
    // this dataset.
    documentos_->setLockType(db::LockType::ReadOnly);
    if (ModuloDados)
        documentos_->setConnection(&ModuloDados->Empresa);

    auto *layout = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    auto *dados = new QFormLayout;
    edtConta = Caixa(this, "edtConta", 90);
    dados->addRow(QStringLiteral("Conta"), edtConta);
    cbxHorario = new QCheckBox(QString::fromUtf8("Usar horário"), this);
    cbxHorario->setObjectName(QStringLiteral("cbxHorario"));
    dados->addRow(QString(), cbxHorario);
    cbxCarne = new QCheckBox(QString::fromUtf8("Carnê"), this);
    cbxCarne->setObjectName(QStringLiteral("cbxCarne"));
    // The booklet box is always created but shown just where the customization is on, so
    // btnAplicarClick has to test its visibility as well as its tick.
    cbxCarne->setVisible(PersonalizacaoCliente(9));
    dados->addRow(QString(), cbxCarne);
    edtDataUltimoArquivo = Data(this, "edtDataUltimoArquivo");
    // The last file's date comes from the account or portfolio record and serves as the lower
    // limit in the search check, so the operator can see it but not change it.
    edtDataUltimoArquivo->setReadOnly(true);
    edtDataUltimoArquivo->setButtonSymbols(QAbstractSpinBox::NoButtons);
    dados->addRow(QString::fromUtf8("Data do último arquivo"), edtDataUltimoArquivo);
    edtDataGeracao = Data(this, "edtDataGeracao");
    dados->addRow(QString::fromUtf8("Gerar arquivo para o dia"), edtDataGeracao);
    topo->addLayout(dados);

    auto *impressos = new QGroupBox(QStringLiteral("Impressos"), this);
    impressos->setObjectName(QStringLiteral("rgpImpressos"));
    auto *li = new QVBoxLayout(impressos);
    // Each entry holds the address of a member pointer, so one loop creates the button, stores it
    // in the member and names it. The buttons share the group box as parent, which makes them
    // exclusive.
    for (auto [botao, texto, nome] : {std::tuple{&rbtImpressosSim, "Sim", "rbtImpressosSim"}, std::tuple{&rbtImpressosNao, "Não", "rbtImpressosNao"},
                                      std::tuple{&rbtImpressosTodos, "Todos", "rbtImpressosTodos"}}) {
        *botao = new QRadioButton(QString::fromUtf8(texto), impressos);
        (*botao)->setObjectName(QString::fromLatin1(nome));
        li->addWidget(*botao);
    }
    // The first search lists documents not yet printed, including those without any mark, which
    // the query reads as 'I'.
    rbtImpressosNao->setChecked(true);
    topo->addWidget(impressos);

    // This panel and pnlCarteira take turns: the code boxes show for an account without
    // portfolios, the combo for one with them. The boxes are filled in both cases, and the search
    // and the generation read them even while they are hidden.
    pnlCodigos = new QWidget(this);
    pnlCodigos->setObjectName(QStringLiteral("pnlCodigos"));
    auto *lCodigos = new QVBoxLayout(pnlCodigos);
    lCodigos->setContentsMargins(0, 0, 0, 0);
    auto *grpCarteira = new QGroupBox(QStringLiteral("Carteira"), pnlCodigos);
    grpCarteira->setObjectName(QStringLiteral("grpCarteira"));
    auto *lc = new QFormLayout(grpCarteira);
    edtCodigoCarteira = Caixa(grpCarteira, "edtCodigoCarteira", 40);
    edtCodigoCarteira->setMaxLength(1);
    edtNumeroCarteira = Caixa(grpCarteira, "edtNumeroCarteira", 60);
    edtNumeroCarteira->setMaxLength(3);
    lc->addRow(QString::fromUtf8("Código:"), edtCodigoCarteira);
    lc->addRow(QString::fromUtf8("Número:"), edtNumeroCarteira);
    lCodigos->addWidget(grpCarteira);
    auto *grpRemessa = new QGroupBox(QStringLiteral("Remessa"), pnlCodigos);
    grpRemessa->setObjectName(QStringLiteral("grpRemessa"));
    auto *lr = new QFormLayout(grpRemessa);
    edtCodigoRemessa = Caixa(grpRemessa, "edtCodigoRemessa", 40);
    edtCodigoRemessa->setMaxLength(2);
    lr->addRow(QString::fromUtf8("Código:"), edtCodigoRemessa);
    lCodigos->addWidget(grpRemessa);
    topo->addWidget(pnlCodigos);
    pnlCarteira = new QGroupBox(QStringLiteral("Carteira"), this);
    pnlCarteira->setObjectName(QStringLiteral("pnlCarteira"));
    auto *lk = new QVBoxLayout(pnlCarteira);
    edtCarteira = new QComboBox(pnlCarteira);
    edtCarteira->setObjectName(QStringLiteral("edtCarteira"));
    edtCarteira->setMinimumWidth(220);
    lk->addWidget(edtCarteira);
    pnlCarteira->hide();
    topo->addWidget(pnlCarteira);

    memFiltro = new QPlainTextEdit(this);
    memFiltro->setObjectName(QStringLiteral("memFiltro"));
    memFiltro->setReadOnly(true);
    memFiltro->setMaximumHeight(90);
    topo->addWidget(memFiltro, 1);
    auto *totais = new QFormLayout;
    for (auto [campo, rotulo, nome] : {std::tuple{&edtNaoMarcado, "Não marcado:", "edtNaoMarcado"}, std::tuple{&edtMarcado, "Marcado:", "edtMarcado"},
                                       std::tuple{&edtDiferenca, "Diferença:", "edtDiferenca"}}) {
        *campo = Caixa(this, nome, 130);
        (*campo)->setReadOnly(true);
        (*campo)->setAlignment(Qt::AlignRight);
        totais->addRow(QString::fromUtf8(rotulo), *campo);
    }
    topo->addLayout(totais);
    layout->addLayout(topo);

    auto *busca = new QHBoxLayout;
    btnFiltrar = new QPushButton(QStringLiteral("Mais filtros..."), this);
    btnFiltrar->setObjectName(QStringLiteral("btnFiltrar"));
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    busca->addWidget(btnFiltrar);
    busca->addWidget(btnPesquisar);
    busca->addStretch();
    layout->addLayout(busca);

    grdDocfinO = new ui::DatasetGrid(this);
    grdDocfinO->setObjectName(QStringLiteral("grdDocfinO"));
    grdDocfinO->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDocfinO->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // a row is marked by selecting it: the marks are the operator's until "Gerar" binds them
    grdDocfinO->setMultiSelect(true);
    grdDocfinO->setUseDatasetFields(false);
    // Each entry gives a field, a width and a title, separated by tabs. The field must match a
    // column name in SqlDaRemessa. Columns such as Chave, Tabela and "Data do envio" aren't shown
    // but are still read from the dataset.
    grdDocfinO->setSelected({QStringLiteral("Vencimento\t10\tVencimento"), QStringLiteral("Documento\t15\tDocumento"),
                             QString::fromUtf8("Interno\t8\tNº interno"), QString::fromUtf8("Emissão\t10\tEmissão"),
                             QStringLiteral("Valor\t12\tValor"), QStringLiteral("Cliente\t8\tCliente"),
                             QStringLiteral("Nome do cliente\t30\tNome do cliente"),
                             QString::fromUtf8("Conta Para Cobrança\t6\tConta"), QString::fromUtf8("Historico\t40\tHistórico")});
    grdDocfinO->setDataSource(fonte_.get());
    layout->addWidget(grdDocfinO, 1);

    auto *baixo = new QHBoxLayout;
    btnAplicar = new QPushButton(QStringLiteral("Gerar"), this);
    btnAplicar->setObjectName(QStringLiteral("btnAplicar"));
    // There is nothing to generate until a search has run, so the button waits for
    // MarcarVinculados or a change in the marks.
    btnAplicar->setEnabled(false);
    btnVisualizar = new QPushButton(QStringLiteral("Visualizar"), this);
    btnVisualizar->setObjectName(QStringLiteral("btnVisualizar"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    baixo->addStretch();
    baixo->addWidget(btnAplicar);
    baixo->addWidget(btnVisualizar);
    baixo->addWidget(btnFechar);
    layout->addLayout(baixo);
    resize(960, 540);

    // The signals are connected once all the widgets exist, because the handlers reach across the
    // window: a change of account alone touches the panels, the combo, the dates and the code
    // boxes.
    connect(edtConta, &QLineEdit::textChanged, this,
            Protegido(this, QStringLiteral("TMontarEnvioCobrancaBancaria::edtContaChange"), [this] { edtContaChange(); }));
    connect(edtCarteira, &QComboBox::currentTextChanged, this,
            Protegido(this, QStringLiteral("TMontarEnvioCobrancaBancaria::edtCarteiraChange"), [this] { edtCarteiraChange(); }));
    // This changes how the two dates are displayed; the time itself is cut or kept later, in
    // ObterDataGeracao.
    connect(cbxHorario, &QCheckBox::toggled, this, [this](bool horario) {
        const QString formato = horario ? QStringLiteral("dd/MM/yyyy HH:mm") : QStringLiteral("dd/MM/yyyy");
        edtDataUltimoArquivo->setDisplayFormat(formato);
        edtDataGeracao->setDisplayFormat(formato);
    });
    connect(btnPesquisar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TMontarEnvioCobrancaBancaria::btnPesquisarClick"), [this] { Pesquisar(); }));
    connect(btnFiltrar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TMontarEnvioCobrancaBancaria::btnFiltrarClick"), [this] {
                QString filtro = memFiltro->toPlainText();
                // The filter dialog works over the dataset's fields, so before any search the
                // query is opened with a condition that is never true: it brings the columns and
                // no row. Parameters are set after the SQL they belong to.
                if (!documentos_->isActive()) {
                    documentos_->setSql(SqlDaRemessa(QStringLiteral("1 = 0"), u'T'));
                    PassarParametros(ObterDataGeracao());
                    documentos_->open();
                }
                TFiltroEdicao dialogo(this, nullptr, filtro, *documentos_);
                if (dialogo.exec() == QDialog::Accepted)
                    memFiltro->setPlainText(filtro);
            }));
    connect(btnAplicar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TMontarEnvioCobrancaBancaria::btnAplicarClick"), [this] { btnAplicarClick(); }));
    connect(btnVisualizar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TMontarEnvioCobrancaBancaria::btnVisualizarClick"), [this] { btnVisualizarClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, [this] { Fechar(); });
    // Any change in the marks enables "Gerar", even one that leaves no row marked: the rows of a
    // batch can all be unmarked and sent on that way. MarcarVinculados sets the button again after
    // its own selecting.
    connect(grdDocfinO->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        MostrarTotais();
        btnAplicar->setEnabled(documentos_->isActive());
    });
    MostrarTotais();
    InicializarCustomizacao();
    edtConta->setFocus();
}

// The grid is a child widget and is destroyed by the base class, after the members fonte_ and
// documentos_ are gone. Detaching it here keeps it from holding a source that no longer exists.
TMontarEnvioCobrancaBancaria::~TMontarEnvioCobrancaBancaria() { grdDocfinO->setDataSource(nullptr); }

// Runs on every change of the account's text, so it also meets half-typed numbers. Text that can't
// be read becomes account 0. Portfolios are loaded first, because they decide which panel shows
// and whether the codes come from the portfolio or the account.
void TMontarEnvioCobrancaBancaria::edtContaChange()
{
    bool ok = false;
    conta_ = edtConta->text().trimmed().toInt(&ok);
    if (!ok)
        conta_ = 0;
    if (!ModuloDados)
        return;
    PreencherCarteiras();
    // with portfolios the boxes wait for the portfolio chosen
    pnlCarteira->setVisible(!carteiras_.empty());
    pnlCodigos->setVisible(carteiras_.empty());
    // a portfolio's file is always its model's
    cbxCarne->setEnabled(carteiras_.empty());
    // The combo was filled with its signals blocked, so the portfolio now showing has to be loaded
    // by a direct call. It sets the same dates and codes as the lines below, which are for an
    // account without portfolios.
    if (!carteiras_.empty()) {
        edtCarteiraChange();
        return;
    }
    db::Dataset c;
    c.setConnection(&ModuloDados->Empresa);
    c.setSql(QStringLiteral("select DataUltimoArquivo, CodigoCarteira, NumeroCarteira, CodigoRemessa from CONTA where CODCONTA = :C"));
    c.paramByName(QStringLiteral("C")).setValue(conta_);
    c.open();
    // An account that isn't found gives blank codes and a blank date, so nothing from the account
    // typed before stays in the boxes.
    const auto texto = [&](const char *campo) { return c.isEmpty() ? QString() : c.fieldByName(QString::fromLatin1(campo)).asString().trimmed(); };
    const QVariant ultimo = c.isEmpty() ? QVariant() : c.fieldByName(QStringLiteral("DataUltimoArquivo")).value();
    edtDataUltimoArquivo->setDateTime(ultimo.isNull() ? edtDataUltimoArquivo->minimumDateTime() : ultimo.toDateTime());
    edtCodigoCarteira->setText(texto("CodigoCarteira"));
    edtNumeroCarteira->setText(texto("NumeroCarteira"));
    edtCodigoRemessa->setText(texto("CodigoRemessa"));
    // The date offered comes from the server's clock, so workstations with different clocks start
    // from the same day.
    edtDataGeracao->setDateTime(ModuloDados->ObterDataHoraServidor());
}

// Reloads carteiras_, the pairs of portfolio id and legend, for conta_ and fills the combo in the
// same order. carteira_ goes back to 0, meaning no portfolio, until edtCarteiraChange finds the
// chosen one.
void TMontarEnvioCobrancaBancaria::PreencherCarteiras()
{
    carteiras_.clear();
    carteira_ = 0;
    db::Dataset k;
    k.setConnection(&ModuloDados->Empresa);
    k.setSql(QStringLiteral("select idCartCob, Descricao, CodigoCarteira, NumeroCarteira, CodigoRemessa, Identificacao from CartCob "
                            "where idCONTA = :C order by Descricao, CodigoCarteira"));
    k.paramByName(QStringLiteral("C")).setValue(conta_);
    k.open();
    for (k.first(); !k.eof(); k.next())
        carteiras_.emplace_back(k.field(0).asInteger(), LegendaDaCarteira(k.field(1).value(), k.field(2).value(), k.field(3).value(),
                                                                          k.field(4).value(), k.field(5).value()));
    // Without the blocker, clearing the combo would signal an empty text, and edtCarteiraChange
    // would find no legend equal to it and raise its error in the middle of the refill.
    const QSignalBlocker bloqueio(edtCarteira);
    edtCarteira->clear();
    for (const auto &[id, legenda] : carteiras_)
        edtCarteira->addItem(legenda);
}

// Turns the legend shown in the combo back into a portfolio id and loads that portfolio's last
// date and codes. It is called by the combo's signal and by edtContaChange.
void TMontarEnvioCobrancaBancaria::edtCarteiraChange()
{
    if (carteiras_.empty() || !ModuloDados)
        return;
    const QString escolhida = edtCarteira->currentText();
    // The old id is dropped before the search, so a legend that matches nothing ends in the error
    // below and not in the previous portfolio's data.
    carteira_ = 0;
    for (const auto &[id, legenda] : carteiras_)
        if (legenda == escolhida)
            carteira_ = id;
    if (carteira_ == 0)
        throw EErro(QStringLiteral("Erro ao tentar localizar carteira"));
    db::Dataset k;
    k.setConnection(&ModuloDados->Empresa);
    k.setSql(QStringLiteral("select DataUltimoArquivo, CodigoCarteira, NumeroCarteira, CodigoRemessa from CartCob where idCartCob = :K"));
    k.paramByName(QStringLiteral("K")).setValue(carteira_);
    k.open();
    const QVariant ultimo = k.fieldByName(QStringLiteral("DataUltimoArquivo")).value();
    edtDataUltimoArquivo->setDateTime(ultimo.isNull() ? edtDataUltimoArquivo->minimumDateTime() : ultimo.toDateTime());
    edtCodigoCarteira->setText(k.fieldByName(QStringLiteral("CodigoCarteira")).asString().trimmed());
    edtNumeroCarteira->setText(k.fieldByName(QStringLiteral("NumeroCarteira")).asString().trimmed());
    edtCodigoRemessa->setText(k.fieldByName(QStringLiteral("CodigoRemessa")).asString().trimmed());
    edtDataGeracao->setDateTime(ModuloDados->ObterDataHoraServidor());
}

// The date box as a batch moment: invalid when the box is blank, midnight unless "Usar horário" is
// ticked.
QDateTime TMontarEnvioCobrancaBancaria::ObterDataGeracao() const
{
    return DataDeGeracaoDaRemessa(ValorDaData(edtDataGeracao), cbxHorario->isChecked());
}

// Checks the entries, turns the typed filter into a condition, opens the list and marks the rows
// already in this batch. When a check fails, the list on screen stays as it was.
void TMontarEnvioCobrancaBancaria::Pesquisar()
{
    const QString erro = ConferirPesquisaDaRemessa({edtConta->text(), ObterDataGeracao(),
                                                    ValorDaData(edtDataUltimoArquivo).isValid() ? QVariant(ValorDaData(edtDataUltimoArquivo)) : QVariant(),
                                                    edtCodigoCarteira->text(), edtNumeroCarteira->text(), edtCodigoRemessa->text(),
                                                    !carteiras_.empty()});
    if (!erro.isEmpty()) {
        MensagemErro(erro);
        return;
    }
    TAmpulheta ampulheta;
    db::Dataset &d = *documentos_;
    const QChar impressos = rbtImpressosSim->isChecked() ? u'S' : rbtImpressosNao->isChecked() ? u'N' : u'T';
    const QString filtro = memFiltro->toPlainText().trimmed();
    QString condicao;
    if (!filtro.isEmpty()) {
        // MontarFiltroSQL is given the dataset along with the filter, so a closed one is first
        // opened with no rows.
        if (!d.isActive()) {
            d.setSql(SqlDaRemessa(QStringLiteral("1 = 0"), u'T'));
            PassarParametros(ObterDataGeracao());
            d.open();
        }
        condicao = MontarFiltroSQL(filtro, d);
        // A filter that yields no condition lists nothing. Left empty, the condition would drop
        // out of the query and the list would show every receivable, as if no filter had been
        // typed.
        if (condicao.isEmpty())
            condicao = QStringLiteral("1 = 0");
    }
    d.close();
    d.setSql(SqlDaRemessa(condicao, impressos));
    // The date is kept as searched. "Gerar" uses this copy, so changing the date box after the
    // search doesn't move the listed rows to another batch.
    dataPesquisada_ = ObterDataGeracao();
    PassarParametros(dataPesquisada_);
    d.open();
    MarcarVinculados();
    if (d.isEmpty())
        MensagemAdvertencia(QStringLiteral("Nenhum documento foi encontrado"));
}

// Fills the five parameters of SqlDaRemessa, so it must follow setSql and come before open. A
// missing date is replaced by the start of 1900, which lets the empty query open before a date has
// been entered.
void TMontarEnvioCobrancaBancaria::PassarParametros(const QDateTime &datager)
{
    db::Dataset &d = *documentos_;
    d.paramByName(QStringLiteral("DATAGER")).setValue(datager.isValid() ? datager : QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    d.paramByName(QStringLiteral("CONTA")).setValue(conta_);
    // The codes come from the boxes even when a portfolio is in use, since edtCarteiraChange
    // writes them there.
    d.paramByName(QStringLiteral("CODCART")).setValue(edtCodigoCarteira->text().trimmed());
    d.paramByName(QStringLiteral("NUMCART")).setValue(edtNumeroCarteira->text().trimmed());
    d.paramByName(QStringLiteral("CODREM")).setValue(edtCodigoRemessa->text().trimmed());
}

// Sets the grid's marks from the stored bindings after the list has been opened. The query admits
// a bound row just when its date, account and codes are those searched, so a filled "Data do
// envio" is enough to tell that the row is in this batch.
void TMontarEnvioCobrancaBancaria::MarcarVinculados()
{
    db::Dataset &d = *documentos_;
    QItemSelectionModel *selecao = grdDocfinO->selectionModel();
    if (selecao)
        selecao->clearSelection();
    // a row bound to this very batch is listed marked: "Gerar" keeps it in the file
    if (selecao && d.isActive()) {
        // `linha` counts along with the dataset, as the grid's row number is the record's
        // position. btnAplicarClick counts the same way, so both must walk from the first record
        // in the same order.
        int linha = 0;
        for (d.first(); !d.eof(); d.next(), ++linha) {
            if (!d.fieldByName(QStringLiteral("Data do envio")).isNull())
                selecao->select(grdDocfinO->model()->index(linha, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        d.first();
    }
    MostrarTotais();
    // Comes last because selecting rows above also fires the handler that enables the button. The
    // amount is read from the property MostrarTotais has just set, so after a search with nothing
    // marked the button is off until the operator changes a mark.
    btnAplicar->setEnabled(edtMarcado->property("valor").toDouble() > 0.0000004);
}

// The marked total is also stored as a number in the box's "valor" property, so that no one has to
// read it back from formatted text.
void TMontarEnvioCobrancaBancaria::MostrarTotais()
{
    const TTotaisDaSelecao totais = SomarValoresDaSelecao(*documentos_, *grdDocfinO);
    MostrarTotaisDaSelecao(totais, edtNaoMarcado, edtMarcado, edtDiferenca);
    edtMarcado->setProperty("valor", totais.Marcado);
}

// Generates the file in four steps: check the account and portfolio, collect the listed rows, get
// the model ready, then run the generation and reopen the list. Errors raised in the first three
// steps stop it before GerarRemessaDeCobranca is called.
void TMontarEnvioCobrancaBancaria::btnAplicarClick()
{
    db::Dataset &d = *documentos_;
    if (!ModuloDados || !d.isActive())
        return;
    // The account the list was searched for is the one the file goes to.
    const int conta = conta_;
    const QDateTime datager = dataPesquisada_;
    db::Connection &conexao = ModuloDados->Empresa;

    // The account is read through the operator's own restriction, so one that exists but isn't
    // allowed comes back empty, just like one that doesn't exist. The restriction's parameters
    // belong to the SQL text and are set after it.
    TListaRestricao restricao;
    const TRestricaoSQL permitidas = MontarRestricaoOperador(restricao, QStringLiteral("1 = 1"), QStringLiteral("CODCONTA"), troConta);
    db::Dataset c;
    c.setConnection(&conexao);
    c.setSql(QStringLiteral("select CODCONTA, SeqGeracao from CONTA where CODCONTA = :C and %1").arg(permitidas.Condicao));
    PassarParametrosDaRestricao(c, permitidas);
    c.paramByName(QStringLiteral("C")).setValue(conta);
    c.open();
    if (c.isEmpty())
        throw EErro(QString::fromUtf8("Conta corrente %1 não existe ou não está liberada para o operador").arg(conta));
    // an account with portfolios sends the chosen one's file
    const int carteira = carteiras_.empty() ? 0 : carteira_;
    // Portfolio 0 means the account's own file further on, so an account with portfolios and none
    // chosen has to stop here; otherwise it would be sent with the account's settings and model.
    if (!carteiras_.empty() && carteira == 0)
        throw EErro(QStringLiteral("Erro ao tentar localizar carteira"));
    const TConfiguracaoDeCobranca configuracao = ConfiguracaoDeCobranca(conexao, conta, carteira);

    TRemessaDeCobranca remessa{conta, datager, {}, edtCodigoCarteira->text(), edtNumeroCarteira->text(), edtCodigoRemessa->text(), carteira};
    // The marked row numbers are matched against `linha` in the walk below. Unmarked rows are
    // passed too, flagged false, together with the date, account and payment status they had when
    // listed.
    const QList<int> marcadas = grdDocfinO->selectedRows();
    int linha = 0;
    for (d.first(); !d.eof(); d.next(), ++linha) {
        remessa.Documentos.push_back({d.fieldByName(QStringLiteral("Chave")).value().toLongLong(), marcadas.contains(linha),
                                      d.fieldByName(QStringLiteral("Data do envio")).value(),
                                      d.fieldByName(QString::fromUtf8("Conta Para Cobrança")).value(),
                                      d.fieldByName(QStringLiteral("Sitpgto")).value(), d.fieldByName(QStringLiteral("Tabela")).asString()});
    }
    QByteArray modelo;
    // The booklet needs all of these: no portfolio, the box shown, ticked and enabled. The tick
    // survives a change of account, so the enabled test matters when the new account has
    // portfolios and the box is merely greyed out.
    const bool carne = carteira == 0 && cbxCarne->isVisibleTo(this) && cbxCarne->isChecked() && cbxCarne->isEnabled();
    const QString expressao = configuracao.Valor(QString::fromUtf8("ExpressaoArqCobrança")).toString();
    const QString pasta = configuracao.Valor(QStringLiteral("PastaIntercambioCobranca")).toString().trimmed();
    // the name's sequence is the file's own (the portfolio's, or the account's without one) before
    // this file's step, read where it is raised
    const auto nomear = [&](const QVariant &sequencia) {
        // With no exchange folder configured, the name is returned as the expression gave it;
        // otherwise it is placed inside that folder.
        const QString nome = FormarNomeDoArquivo(expressao, datager, conta, sequencia);
        return pasta.isEmpty() ? nome : QDir(pasta).filePath(nome);
    };
    // With no row marked there is no file to name or lay out, so the model isn't required and the
    // generation still receives the unmarked rows.
    if (!marcadas.isEmpty()) {
        // a bad expression is told before anything is bound
        nomear(c.fieldByName(QStringLiteral("SeqGeracao")).value());
        if (carne) {
            // the booklet's model is the account's alone
            db::Dataset m;
            m.setConnection(&conexao);
            m.setSql(QString::fromUtf8("select \"ModeloCobrançaCarne\" from CONTA where CODCONTA = :C"));
            m.paramByName(QStringLiteral("C")).setValue(conta);
            m.open();
            modelo = m.isEmpty() ? QByteArray() : m.field(0).value().toByteArray();
        } else {
            // For an ordinary file the model comes from the configuration read above, which was
            // asked for with the portfolio or with 0 for the account.
            modelo = configuracao.Valor(QStringLiteral("ModeloCobrancaInt")).toByteArray();
        }
        // the bank's layout is the company's to define: a file is never sent in a guessed one
        if (modelo.trimmed().isEmpty())
            throw EErro(carne ? QString::fromUtf8("O modelo do carnê da conta %1 não foi definido: defina-o em \"Conta Corrente: Edição\", "
                                                  "página \"Cobrança Bancária\", \"Editar modelo do arquivo de remessa - Carnê\"")
                                    .arg(conta)
                              : QString::fromUtf8("O modelo do arquivo de cobrança da conta %1 não foi definido: defina-o em \"Conta Corrente: Edição\", "
                                                  "página \"Cobrança Bancária\", \"Editar modelo do arquivo de remessa\"")
                                    .arg(conta));
    }
    QString gravado;
    QStringList avisos;
    {
        TAmpulheta ampulheta;
        // Repainting is held back while the generation runs and is switched on again on both ways
        // out: the catch restores it before passing the error on, or the grid would stay frozen
        // after a failed file.
        grdDocfinO->setUpdatesEnabled(false);
        try {
            // The naming function is passed on, not its result, because the sequence it needs is
            // supplied from inside the generation. The writer gets a temporary path and reads
            // through this same connection, where the new bindings can be seen.
            gravado = GerarRemessaDeCobranca(
                conexao, remessa, nomear,
                [&](const QString &temporario) {
                    if (carne)
                        EscreverCarneDeCobranca(conexao, conta, datager, modelo, temporario);
                    else
                        EscreverArquivoDeCobranca(conexao, conta, datager, modelo, temporario, carteira);
                },
                &avisos);
        } catch (...) {
            grdDocfinO->setUpdatesEnabled(true);
            throw;
        }
        grdDocfinO->setUpdatesEnabled(true);
        // what was seen is now what was written: the next "Gerar" compares against it
        d.close();
        // The list is reopened with the date used for the file, not the one now in the box, so the
        // rows just sent are found and marked again.
        PassarParametros(datager);
        d.open();
        MarcarVinculados();
    }
    // Notices are shown after the inner block has ended, when the wait cursor object is gone and
    // the list is up to date.
    for (const QString &aviso : avisos)
        MensagemInformacao(aviso);
    // An empty path means no file was written; UltimoArquivo then keeps the earlier file, which
    // "Visualizar" can still open.
    if (!gravado.isEmpty()) {
        UltimoArquivo = gravado;
        MensagemInformacao(QStringLiteral("Arquivo '") + gravado + QStringLiteral("' foi gerado com sucesso"));
    }
}

// Opens the last file generated in this window. The path isn't kept between windows, so a new one
// has to generate a file first.
void TMontarEnvioCobrancaBancaria::btnVisualizarClick()
{
    if (UltimoArquivo.isEmpty())
        throw EErro(QStringLiteral("Ainda não foi gerado nenhum arquivo"));
    // the path goes to the desktop as one argument, never through a shell
    QDesktopServices::openUrl(QUrl::fromLocalFile(UltimoArquivo));
}

// The requester passes to the window by move, so the caller's pointer is empty afterwards.
void AbrirMontarEnvioCobrancaBancaria(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TMontarEnvioCobrancaBancaria(ui::mainWindow(), std::move(solicitante)));
}
