/*
 * Lets the operator choose a head office and month, prepare and send the Reinf events of that
 * apuração and read the answers in one result box. The header edits the row of qryApuracao;
 * apuracao_ is a copy of that row taken when it is a saved one, and Ajustar derives the buttons
 * from the two. Loading goes through the key box, whose search ends in registroBuscado. R-2010,
 * R-2020 and R-4020 are sent by their own buttons, while the other events are first prepared into
 * preparado_, then sent by btnEnviarClick and asked about by btnConsultarClick.
 */
#include "Reinf/janela/ApuracaoExportacaoReinf.h"

#include "Reinf/apuracao/Apuracao.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Versao.h"
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/forms/controles/ControlesDados.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QComboBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace reinf;

namespace {

QPushButton *Botao(QWidget *dono, const char *nome, const QString &legenda)
{
    auto *b = new QPushButton(legenda, dono);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

QLabel *Rotulo(QWidget *dono, const char *nome)
{
    auto *l = new QLabel(dono);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// The month of a month box as it reads now, typed ("052026", "05/2026") or shown.
QDate Mes(const QString &texto)
{
    QString digitos = texto;
    digitos.remove(QRegularExpression(QStringLiteral("\\D")));
    // Exactly six digits are needed: "05/2026" gives 1 May 2026, while "5/2026" has five and gives
    // an invalid date. A month out of range, as in "132026", passes this test and comes out
    // invalid from QDate itself.
    if (digitos.size() != 6)
        return {};
    return QDate(digitos.right(4).toInt(), digitos.left(2).toInt(), 1);
}

// A month box ("mm/yyyy") over a column, with its calendar.
TDBDataHora *CaixaDoMes(QWidget *dono, const char *nome, db::DataSource &fonte, const char *campo)
{
    auto *e = new TDBDataHora(dono);
    e->setObjectName(QString::fromLatin1(nome));
    e->DisplayFormat = QStringLiteral("mm/yyyy");
    e->DefinirDataSource(&fonte);
    e->DefinirDataField(QString::fromLatin1(campo));
    e->DefinirBotaoCalendario(true);
    return e;
}

// A head office by its code, beside the combo of the branches: a code typed, or chosen in the
// branches' lookup (F2), chooses its branch (none when no branch has it, and the save then says
// so), a branch chosen shows its code.
TEdicao *CodigoDaMatriz(QWidget *dono, const char *nome, QComboBox *combo)
{
    auto *e = new TEdicao(dono);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(3);
    e->setMaximumWidth(60);
    e->MenuLookup = QStringLiteral("TabelaFilialConsulta");
    e->LinkField = QStringLiteral("FILIAL");
    // The edit and the combo drive each other. If the only branch is "010", typing "01" finds
    // nothing and sets index -1, and the last digit selects the branch; the combo's signal then
    // finds the same code in the edit and the exchange ends.
    QObject::connect(e, &QLineEdit::textChanged, combo, [combo](const QString &t) { combo->setCurrentIndex(combo->findData(t.trimmed())); });
    // a partial code leaves the combo empty, and the text as typed
    QObject::connect(combo, &QComboBox::currentIndexChanged, e, [e, combo](int i) {
        if (i >= 0 && e->text().trimmed() != combo->currentData().toString())
            e->setText(combo->currentData().toString());
    });
    return e;
}

// The label of a row, pointing at the control the operator types in.
QLabel *RotuloDe(QWidget *dono, const QString &texto, QWidget *controle)
{
    auto *l = new QLabel(texto, dono);
    l->setBuddy(controle);
    return l;
}

QHBoxLayout *Lado(QWidget *a, QWidget *b)
{
    auto *h = new QHBoxLayout;
    h->addWidget(a);
    h->addWidget(b, 1);
    return h;
}

// The printable width of an A4 page in portrait.
constexpr double kLarguraDaFolha = 680;

const QString kSemContribuinte = QString::fromUtf8("O registro R-1000, contendo as informações do contribuinte, deve ser gerado");

}

// Empty until someone assigns a factory through the reference; transporte() then uses it in place
// of the HTTPS client. A window asks for its transport once, so a factory set later does not reach
// a window that already has one.
std::function<std::unique_ptr<TransporteReinf>()> &TApuracaoExportacaoReinf::FabricaDeTransporte()
{
    static std::function<std::unique_ptr<TransporteReinf>()> f;
    return f;
}

// The pause in milliseconds, shared by the windows. It is read at each pause, so a new value
// counts even for a wait in progress.
int &TApuracaoExportacaoReinf::EsperaEntreConsultasMs()
{
    static int ms = 1000;
    return ms;
}

// The limit is copied into each EsperaDoLote when it is made. With both defaults, 120 queries one
// second apart come to about two minutes, besides the time of the requests.
int &TApuracaoExportacaoReinf::MaximoDeConsultas()
{
    static int n = 120;
    return n;
}

// The controls are built first, then connected, and only then filled. The first branch added to a
// combo already fires its change handler; escreverFilial leaves at once because qryApuracao is not
// open yet, so filling the list writes nothing to a row.
TApuracaoExportacaoReinf::TApuracaoExportacaoReinf(QWidget *dono, int modo, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante)), Modo(modo)
{
    setObjectName(QStringLiteral("ApuracaoExportacaoReinf"));
    setWindowTitle(QString::fromUtf8("Apuração e Exportação do Reinf"));
    auto *raiz = new QVBoxLayout(this);
    pgcReinf = new QTabWidget(this);
    pgcReinf->setObjectName(QStringLiteral("pgcReinf"));
    raiz->addWidget(pgcReinf);

    // "Movimento"
    tbsMovimento = new QWidget(pgcReinf);
    tbsMovimento->setObjectName(QStringLiteral("tbsMovimento"));
    pgcReinf->addTab(tbsMovimento, QStringLiteral("Movimento"));
    auto *mov = layoutMovimento_ = new QVBoxLayout(tbsMovimento);
    // A row in memory that gives the box of the new validity a field to edit. It is left in
    // insertion, and parametros() reads the date from the text of the box, so the row need not be
    // posted.
    Cabecalho.setLocal(true);
    Cabecalho.addField(QStringLiteral("NovaValidade"), db::FieldType::DateTime);
    Cabecalho.open();
    Cabecalho.append();
    auto *cabeca = new QFormLayout;
    // the number typed, or the sequence's at the save
    edtApuracao = new TDBChave(tbsMovimento);
    edtApuracao->setObjectName(QStringLiteral("edtApuracao"));
    edtApuracao->ModoNumeracao = TModoNumeracao::mnAutoOpc;
    edtApuracao->SearchField = QStringLiteral("Interno");
    edtApuracao->DefinirDataSource(&dtsApuracao);
    cabeca->addRow(QString::fromUtf8("Número"), edtApuracao);
    cbxMatrizMovimento = new QComboBox(tbsMovimento);
    cbxMatrizMovimento->setObjectName(QStringLiteral("cbxMatrizMovimento"));
    edtMatrizMovimento = CodigoDaMatriz(tbsMovimento, "edtMatrizMovimento", cbxMatrizMovimento);
    cabeca->addRow(RotuloDe(tbsMovimento, QStringLiteral("Matriz"), edtMatrizMovimento), Lado(edtMatrizMovimento, cbxMatrizMovimento));
    auto *periodo = new QHBoxLayout;
    edtPerApur = CaixaDoMes(tbsMovimento, "edtPerApur", dtsApuracao, "perApur");
    btnSalvarApuracao = Botao(tbsMovimento, "btnSalvarApuracao", QStringLiteral("Salvar"));
    periodo->addWidget(edtPerApur);
    periodo->addWidget(btnSalvarApuracao);
    cabeca->addRow(QString::fromUtf8("Período de Apuração"), periodo);
    mov->addLayout(cabeca);

    pgcRetencoes = new QTabWidget(tbsMovimento);
    pgcRetencoes->setObjectName(QStringLiteral("pgcRetencoes"));
    tbsContPrev = new QWidget(pgcRetencoes);
    tbsContPrev->setObjectName(QStringLiteral("tbsContPrev"));
    pgcRetencoes->addTab(tbsContPrev, QString::fromUtf8("Contribuições Previdenciárias"));
    auto *cp = new QGridLayout(tbsContPrev);
    btnR2010 = Botao(tbsContPrev, "btnR2010", QString::fromUtf8("R-2010 - Serviços Tomados"));
    btnR2020 = Botao(tbsContPrev, "btnR2020", QString::fromUtf8("R-2020 - Serviços Prestados"));
    btnR2099 = Botao(tbsContPrev, "btnR2099", QString::fromUtf8("Fechar período (R-2099)"));
    btnR2098 = Botao(tbsContPrev, "btnR2098", QString::fromUtf8("Reabrir período (R-2098)"));
    btnEnviarR2000 = Botao(tbsContPrev, "btnEnviarR2000", QStringLiteral("Enviar"));
    btnConsultarR2000 = Botao(tbsContPrev, "btnConsultarR2000", QStringLiteral("Consultar"));
    cp->addWidget(btnR2010, 0, 0);
    cp->addWidget(btnR2020, 1, 0);
    cp->addWidget(btnR2099, 2, 0);
    cp->addWidget(btnR2098, 3, 0);
    cp->addWidget(btnEnviarR2000, 4, 0);
    cp->addWidget(btnConsultarR2000, 5, 0);
    btnConsultarFechamentoR2000 = Botao(tbsContPrev, "btnConsultarFechamentoR2000", QStringLiteral("Consultar Fechamento"));
    btnConsultarFechamentoR2000->setVisible(false);
    cp->addWidget(btnConsultarFechamentoR2000, 6, 0);
    auto *status2000 = new QGroupBox(QStringLiteral("Status"), tbsContPrev);
    auto *s2 = new QFormLayout(status2000);
    s2->addRow(QStringLiteral("R-2010:"), lblStatusR2010 = Rotulo(status2000, "lblStatusR2010"));
    s2->addRow(QStringLiteral("R-2020:"), lblStatusR2020 = Rotulo(status2000, "lblStatusR2020"));
    s2->addRow(QStringLiteral("R-2099:"), lblStatusR2099 = Rotulo(status2000, "lblStatusR2099"));
    cp->addWidget(status2000, 0, 1, 6, 1);

    tbsTF = new QWidget(pgcRetencoes);
    tbsTF->setObjectName(QStringLiteral("tbsTF"));
    pgcRetencoes->addTab(tbsTF, QStringLiteral("Tributos Federais - IR / COFINS / CSLL / PIS/PASEP"));
    auto *tf = new QGridLayout(tbsTF);
    btnR4020 = Botao(tbsTF, "btnR4020", QString::fromUtf8("R-4020 - Pagamentos/créditos a beneficiário pessoa jurídica"));
    btnR4099Fecha = Botao(tbsTF, "btnR4099Fecha", QString::fromUtf8("Fechar período (R-4099)"));
    btnR4099Reabre = Botao(tbsTF, "btnR4099Reabre", QString::fromUtf8("Reabrir período (R-4099)"));
    btnEnviarR4000 = Botao(tbsTF, "btnEnviarR4000", QStringLiteral("Enviar"));
    btnConsultarR4000 = Botao(tbsTF, "btnConsultarR4000", QStringLiteral("Consultar"));
    tf->addWidget(btnR4020, 0, 0);
    tf->addWidget(btnR4099Fecha, 1, 0);
    tf->addWidget(btnR4099Reabre, 2, 0);
    tf->addWidget(btnEnviarR4000, 3, 0);
    tf->addWidget(btnConsultarR4000, 4, 0);
    btnConsultarFechamentoR4000 = Botao(tbsTF, "btnConsultarFechamentoR4000", QStringLiteral("Consultar Fechamento"));
    btnConsultarFechamentoR4000->setVisible(false);
    tf->addWidget(btnConsultarFechamentoR4000, 5, 0);
    auto *status4000 = new QGroupBox(QStringLiteral("Status"), tbsTF);
    auto *s4 = new QFormLayout(status4000);
    s4->addRow(QStringLiteral("R-4020:"), lblStatusR4020 = Rotulo(status4000, "lblStatusR4020"));
    s4->addRow(QStringLiteral("R-4099:"), lblStatusR4099 = Rotulo(status4000, "lblStatusR4099"));
    tf->addWidget(status4000, 0, 1, 5, 1);
    mov->addWidget(pgcRetencoes);

    edtResultado = new QTextEdit(tbsMovimento);
    edtResultado->setObjectName(QStringLiteral("edtResultado"));
    edtResultado->setReadOnly(true);
    edtResultado->setLineWrapMode(QTextEdit::NoWrap);
    mov->addWidget(edtResultado, 1);
    // Remembered so that moverResultado can put the box back between the tabs and the buttons
    // after it has been on the other tab.
    posicaoNoMovimento_ = mov->indexOf(edtResultado);
    auto *botoes = new QHBoxLayout;
    btnImprimir = Botao(tbsMovimento, "btnImprimir", QStringLiteral("Imprimir"));
    botoes->addWidget(btnImprimir);
    botoes->addStretch();
    btnLocalizar = Botao(tbsMovimento, "btnLocalizar", QStringLiteral("&Localizar"));
    btnNovo = Botao(tbsMovimento, "btnNovo", QStringLiteral("&Novo"));
    btnExcluir = Botao(tbsMovimento, "btnExcluir", QStringLiteral("Excluir"));
    botoes->addWidget(btnLocalizar);
    botoes->addWidget(btnNovo);
    botoes->addWidget(btnExcluir);
    // Mode 1 has no deletion. The button is hidden, not left out, so Ajustar can go on enabling it
    // without a test for null.
    btnExcluir->setVisible(Modo != 1);
    mov->addLayout(botoes);

    // "Informações do contribuinte (R-1000)"
    tbsR1000 = new QWidget(pgcReinf);
    tbsR1000->setObjectName(QStringLiteral("tbsR1000"));
    pgcReinf->addTab(tbsR1000, QString::fromUtf8("Informações do contribuinte (R-1000)"));
    auto *r1000 = layoutR1000_ = new QVBoxLayout(tbsR1000);
    auto *f1000 = new QFormLayout;
    // the alteration's validity once there is one, else the inclusion's (lerContribuinte)
    edtValidadeR1000 = CaixaDoMes(tbsR1000, "edtValidadeR1000", dtsR1000, "iniValid_Inclusão");
    edtValidadeR1000->DefinirBotaoCalendario(false);
    edtValidadeR1000->setEnabled(false);
    f1000->addRow(QString::fromUtf8("Válido desde"), edtValidadeR1000);
    edtNovaValidadeR1000 = CaixaDoMes(tbsR1000, "edtNovaValidadeR1000", dtsCabecalho, "NovaValidade");
    f1000->addRow(QString::fromUtf8("Novo início de validade"), edtNovaValidadeR1000);
    cbxMatrizR1000 = new QComboBox(tbsR1000);
    cbxMatrizR1000->setObjectName(QStringLiteral("cbxMatrizR1000"));
    edtMatrizR1000 = CodigoDaMatriz(tbsR1000, "edtMatrizR1000", cbxMatrizR1000);
    f1000->addRow(RotuloDe(tbsR1000, QStringLiteral("Matriz"), edtMatrizR1000), Lado(edtMatrizR1000, cbxMatrizR1000));
    f1000->addRow(QStringLiteral("R-1000:"), lblStatusR1000 = Rotulo(tbsR1000, "lblStatusR1000"));
    r1000->addLayout(f1000);
    btnGerarR1000 = Botao(tbsR1000, "btnGerarR1000", QString::fromUtf8("Gerar informações do contribuinte (R-1000)"));
    btnEnviarR1000 = Botao(tbsR1000, "btnEnviarR1000", QStringLiteral("Enviar"));
    btnConsultarR1000 = Botao(tbsR1000, "btnConsultarR1000", QStringLiteral("Consultar"));
    btnExcluirDadosReceita = Botao(tbsR1000, "btnExcluirDadosReceita", QStringLiteral("Excluir dados da Receita"));
    for (QPushButton *b : {btnGerarR1000, btnEnviarR1000, btnConsultarR1000, btnExcluirDadosReceita})
        r1000->addWidget(b);
    // Taken before the stretch is added, so the result box enters above it, right under the
    // buttons.
    posicaoNoR1000_ = r1000->count();
    r1000->addStretch();
    // pgcReinfChange decides whether it appears, from the environment in use.
    btnExcluirDadosReceita->setVisible(false);

    auto *base = new QHBoxLayout;
    base->addStretch();
    btnFechar = Botao(this, "btnFechar", QStringLiteral("Fechar"));
    base->addWidget(btnFechar);
    raiz->addLayout(base);
    resize(608, 710);

    // only the events wait for a saved apuração: a batch sent before the window was opened can be queried
    for (QPushButton *b : {btnR2010, btnR2020, btnR2099, btnR2098, btnR4020, btnR4099Fecha, btnR4099Reabre})
        b->setEnabled(false);

    // Handlers are wrapped in Protegido with the name of the method, because an exception must not
    // leave a slot and enter Qt's event loop. A new button should be connected through here as
    // well.
    const auto ligar = [this](QPushButton *b, const char *nome, std::function<void()> f) {
        connect(b, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TApuracaoExportacaoReinf::") + QLatin1String(nome), std::move(f)));
    };
    ligar(btnSalvarApuracao, "btnSalvarApuracaoClick", [this] { btnSalvarApuracaoClick(); });
    ligar(btnNovo, "btnNovoClick", [this] { btnNovoClick(); });
    ligar(btnLocalizar, "btnLocalizarClick", [this] { btnLocalizarClick(); });
    ligar(btnExcluir, "btnExcluirClick", [this] { btnExcluirClick(); });
    ligar(btnR2010, "btnR2010Click", [this] { btnR2010Click(); });
    ligar(btnR2020, "btnR2020Click", [this] { btnR2020Click(); });
    ligar(btnR2099, "btnR2099Click", [this] { btnR2099Click(); });
    ligar(btnR2098, "btnR2098Click", [this] { btnR2098Click(); });
    ligar(btnR4020, "btnR4020Click", [this] { btnR4020Click(); });
    ligar(btnR4099Fecha, "btnR4099FechaClick", [this] { btnR4099Click(true); });
    ligar(btnR4099Reabre, "btnR4099ReabreClick", [this] { btnR4099Click(false); });
    ligar(btnGerarR1000, "btnGerarR1000Click", [this] { btnGerarR1000Click(); });
    ligar(btnExcluirDadosReceita, "btnExcluirDadosReceitaClick", [this] { btnExcluirDadosReceitaClick(); });
    // The three send buttons share a handler that does not look at which one was pressed: what
    // goes out is the text held in preparado_.
    for (QPushButton *b : {btnEnviarR1000, btnEnviarR2000, btnEnviarR4000})
        ligar(b, "btnEnviarClick", [this] { btnEnviarClick(); });
    ligar(btnConsultarR1000, "btnConsultarClick", [this] { btnConsultarClick(true); });
    ligar(btnConsultarFechamentoR2000, "btnConsultarFechamentoR2000Click", [this] { btnConsultarFechamentoClick(QStringLiteral("R2099")); });
    ligar(btnConsultarFechamentoR4000, "btnConsultarFechamentoR4000Click", [this] { btnConsultarFechamentoClick(QStringLiteral("R4099Fecha")); });
    ligar(btnImprimir, "btnImprimirClick", [this] { btnImprimirClick(); });
    connect(edtApuracao, &QLineEdit::returnPressed, this,
            Protegido(this, QStringLiteral("TApuracaoExportacaoReinf::edtApuracaoReturn"), [this] { carregarPeloNumero(); }));
    // A search leads to registroBuscado whether it was started by Enter or by carregar, so the
    // state of the window is refreshed in one place.
    edtApuracao->OnRegistroBuscado.set([this](QObject *) { registroBuscado(); });
    // the key's first keystroke starts a fresh row: a new apuração keeps what was typed in it
    edtApuracao->OnChange.set([this](QObject *) { guardarDigitado(); });
    // The counterpart of the handler above: guardarDigitado keeps a copy of the header and this
    // puts it back, if the row in insertion is blank.
    connect(edtApuracao, &QLineEdit::textChanged, this, [this] { restaurarDigitado(); });
    for (QPushButton *b : {btnConsultarR2000, btnConsultarR4000})
        ligar(b, "btnConsultarClick", [this] { btnConsultarClick(false); });
    // textEdited fires for the operator's typing and not for setText, so a month shown by the
    // program does not come through here.
    connect(edtPerApur, &QLineEdit::textEdited, this, [this] { Ajustar(); });
    connect(cbxMatrizMovimento, &QComboBox::currentIndexChanged, this, [this] {
        // The row is written before the buttons are set: escreverFilial may put it in edit, and
        // Ajustar reads that state through alterada().
        ExecutarProtegido(this, QStringLiteral("TApuracaoExportacaoReinf::cbxMatrizMovimentoChange"), [this] {
            escreverFilial();
            Ajustar();
        });
    });
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });

    // Without the data module the window is made of its controls alone, with no branches, no
    // taxpayer and no row in the header.
    if (ModuloDados) {
        db::Dataset filiais(QStringLiteral("qryFiliais"));
        filiais.setConnection(&ModuloDados->Empresa);
        filiais.setLockType(db::LockType::ReadOnly);
        filiais.setSql(QStringLiteral("select FILIAL, DESCFIL from FILIAL order by FILIAL"));
        filiais.open();
        for (filiais.first(); !filiais.eof(); filiais.next()) {
            const QString codigo = filiais.field(0).asString().trimmed();
            const QString texto = codigo + QStringLiteral(" - ") + filiais.field(1).asString().trimmed();
            cbxMatrizMovimento->addItem(texto, codigo);
            cbxMatrizR1000->addItem(texto, codigo);
        }
        edtMatrizMovimento->setText(cbxMatrizMovimento->currentData().toString());
        edtMatrizR1000->setText(cbxMatrizR1000->currentData().toString());
        lerContribuinte();
        // a new apuração to begin with
        qryApuracao.setConnection(&ModuloDados->Empresa);
        // The save button stores the header through CriarApuracao or MudarApuracao and not by
        // posting this row, which carregar then reads again.
        qryApuracao.setLockType(db::LockType::BatchOptimistic);
        qryApuracao.setSql(QString::fromUtf8("select * from [Reinf_Apurações] where Interno = :CHAVE"));
        // This window uses 0 for "no apuração": the query opens for the sake of its columns, and
        // the append below gives the header a blank row to edit.
        qryApuracao.paramByName(QStringLiteral("CHAVE")).setValue(0);
        qryApuracao.open();
        qryApuracao.append();
    }
    // a key typed over a saved apuração starts a new one: the header follows; a saved one
    // edited turns the save on and the events off
    estadoDaApuracao_.attach(&dtsApuracao);
    estadoDaApuracao_.stateChange = [this] {
        // The copy in apuracao_ no longer describes a row that has gone into insertion. Dropping
        // it before Ajustar keeps the event buttons from acting on the apuração shown before.
        if (qryApuracao.state() == db::DatasetState::Insert && apuracao_)
            seguirApuracao();
        mostrarFilial();
        Ajustar();
    };
    estadoDaApuracao_.dataChange = [this](db::Field *f) {
        // No field means that the whole row may have changed. A change in another column does not
        // concern the combo and is passed over.
        if (!f || f->fieldName().compare(QStringLiteral("FILIAL"), Qt::CaseInsensitive) == 0)
            mostrarFilial();
    };
    // Without an R-1000 the work starts on the taxpayer's tab. The result box has to be moved by
    // hand here, since the tab's change is not connected yet and the message would stay on the
    // hidden tab.
    if (!R1000Gerado) {
        pgcReinf->setCurrentWidget(tbsR1000);
        moverResultado();
        mostrar({kSemContribuinte});
    }
    // connected after the opening's own switch: only the operator's change of tab shows "Excluir dados da Receita"
    connect(pgcReinf, &QTabWidget::currentChanged, this, [this] {
        ExecutarProtegido(this, QStringLiteral("TApuracaoExportacaoReinf::pgcReinfChange"), [this] { pgcReinfChange(); });
    });
    // the month as the header shows it, at every opening the lookup makes (its order reopens it)
    qryLocalizarApuracao.afterOpen.chain([](db::Dataset &d) {
        if (db::Field *periodo = d.findField(QString::fromUtf8("Período")))
            periodo->setDisplayFormat(QStringLiteral("mm/yyyy"));
    });
    // the head office of the taxpayer's tab, from one opening to the next
    Memoria.addText(QStringLiteral("edtMatrizR1000.Text"), [this] { return edtMatrizR1000->text(); }, [this](const QString &v) {
        if (const int i = cbxMatrizR1000->findData(v.trimmed()); i >= 0)
            cbxMatrizR1000->setCurrentIndex(i);
    });
    // The connections, the row and the taxpayer are all in place by now, so this call sets the
    // first state of the buttons from complete data.
    Ajustar();
    // after the controls: the window's routines find every one of them by name
    InicializarCustomizacao();
}

// The base class decides first and its refusal stands. A new apuração that was not saved is
// dropped without a word, since there is no apuracao_ to change, and a window without an R-1000
// does not save either, as in btnSalvarApuracaoClick.
void TApuracaoExportacaoReinf::FormCloseQuery(bool &podeFechar)
{
    TJanela::FormCloseQuery(podeFechar);
    // a saved apuração whose head office or month was changed is saved on the way out
    if (!podeFechar || !ModuloDados || !apuracao_ || !R1000Gerado || !alterada())
        return;
    // An empty answer means the change was stored; any other text is the reason for the refusal
    // and keeps the window open.
    const QString recusa = MudarApuracao(ModuloDados->Empresa, *apuracao_, cbxMatrizMovimento->currentData().toString(), periodoDigitado());
    if (!recusa.isEmpty()) {
        // the change refused stays on screen with its reason: "Novo" gives it up
        mostrar({recusa});
        podeFechar = false;
    }
}

TApuracaoExportacaoReinf::~TApuracaoExportacaoReinf()
{
    // the boxes go with the window's children, after the row they edit
    estadoDaApuracao_.attach(nullptr);
    // The boxes are detached one by one; a new box bound to a dataset of this window has to be
    // added to the list.
    edtApuracao->DefinirDataSource(nullptr);
    edtPerApur->DefinirDataSource(nullptr);
    edtValidadeR1000->DefinirDataSource(nullptr);
    edtNovaValidadeR1000->DefinirDataSource(nullptr);
}

// Carries the branch from the row to the combo, as escreverFilial carries it from the combo to the
// row. Both test mostrandoFilial_, so a change made by one does not come back through the other.
void TApuracaoExportacaoReinf::mostrarFilial()
{
    if (mostrandoFilial_ || !qryApuracao.isActive())
        return;
    db::Field *f = qryApuracao.findField(QStringLiteral("FILIAL"));
    if (!f)
        return;
    const QString filial = f->asString().trimmed();
    // a code typed that no branch has stays in the edit as typed
    if (filial == cbxMatrizMovimento->currentData().toString())
        return;
    // The flag holds until the method returns, covering the signals of the combo and of the edit
    // below. Without it, showing a saved row could put that row in edit.
    TValorTemporario mostrando(mostrandoFilial_, true, false);
    const int i = cbxMatrizMovimento->findData(filial);
    // A code missing from the list gives -1 and empties the combo. Its signal copies nothing to
    // the edit at -1, so the code is written there directly and stays visible.
    cbxMatrizMovimento->setCurrentIndex(i);
    if (i < 0)
        edtMatrizMovimento->setText(filial);
}

void TApuracaoExportacaoReinf::escreverFilial()
{
    if (mostrandoFilial_ || !qryApuracao.isActive())
        return;
    db::Field *f = qryApuracao.findField(QStringLiteral("FILIAL"));
    const QString filial = cbxMatrizMovimento->currentData().toString();
    // An equal value ends the method before the row is touched, so choosing the same branch again
    // does not mark a saved apuração as changed.
    if (!f || f->asString().trimmed() == filial)
        return;
    TValorTemporario mostrando(mostrandoFilial_, true, false);
    // A saved row must be put in edit before its field is set. That new state is also what makes
    // alterada() true and turns the save on.
    if (qryApuracao.state() == db::DatasetState::Browse)
        qryApuracao.edit();
    // No branch chosen is stored as null, not as an empty code.
    if (filial.isEmpty())
        f->clear();
    else
        f->setValue(filial);
}

void TApuracaoExportacaoReinf::guardarDigitado()
{
    // only a new apuração's: a saved one given up for another key is not carried
    if (!qryApuracao.isActive() || qryApuracao.state() != db::DatasetState::Insert || apuracao_)
        return;
    const QDate mes = periodoDigitado();
    // An empty branch and an invalid month are kept as null variants, which restaurarDigitado
    // skips, so half a header can be carried: a branch without a month, or a month without a
    // branch.
    Digitado d{cbxMatrizMovimento->currentData().toString(), mes.isValid() ? QVariant(mes.startOfDay()) : QVariant()};
    if (d.Filial.toString().isEmpty())
        d.Filial = QVariant();
    // An empty header does not replace the copy. The key may change several times as it is typed,
    // and a call on the row just blanked would otherwise wipe what the first call kept.
    if (!d.Filial.isNull() || !d.PerApur.isNull())
        digitado_ = d;
}

// Fills only a blank row in insertion, so it does not write over a header that already has values.
// The copy is not used up here: it lasts until a saved apuração is found or btnNovoClick drops it,
// which lets each further digit of the key restore it again.
void TApuracaoExportacaoReinf::restaurarDigitado()
{
    if (!digitado_ || !qryApuracao.isActive() || qryApuracao.state() != db::DatasetState::Insert || !RegistroVazio(qryApuracao))
        return;
    {
        // The flag is up while the fields are set, so the data change they raise does not move the
        // combo midway. The call after the block then shows the branch once.
        TValorTemporario mostrando(mostrandoFilial_, true, false);
        if (!digitado_->Filial.isNull())
            qryApuracao.fieldByName(QStringLiteral("FILIAL")).setValue(digitado_->Filial);
        if (!digitado_->PerApur.isNull())
            qryApuracao.fieldByName(QStringLiteral("perApur")).setValue(digitado_->PerApur);
    }
    mostrarFilial();
}

// With limpar false the lines go below what is already there, as the handlers use for a refusal or
// for a prepared text that follows earlier messages.
void TApuracaoExportacaoReinf::mostrar(const QStringList &linhas, bool limpar)
{
    if (limpar)
        edtResultado->clear();
    for (const QString &l : linhas)
        edtResultado->append(l);
}

// Refreshes the three things that depend on the stored R-1000: whether there is one, the column
// shown in the validity box and validadeAtual_. If the table has several rows the one with the
// lowest Interno counts, because the cursor stays on the first.
void TApuracaoExportacaoReinf::lerContribuinte()
{
    R1000.close();
    R1000.setConnection(&ModuloDados->Empresa);
    R1000.setLockType(db::LockType::ReadOnly);
    R1000.setSql(QStringLiteral("select * from Reinf_R1000 order by Interno"));
    R1000.open();
    R1000Gerado = !R1000.isEmpty();
    const QString alteracao = QString::fromUtf8("iniValid_Alteração"), inclusao = QString::fromUtf8("iniValid_Inclusão");
    // The validity of the alteration wins when it is filled in; with no row, or with that column
    // null, the inclusion's column is used.
    const QString campo = R1000Gerado && !R1000.fieldByName(alteracao).isNull() ? alteracao : inclusao;
    edtValidadeR1000->DefinirDataField(campo);
    // Without an R-1000 the date is invalid. The value goes out in parametros() and into the label
    // of Ajustar.
    validadeAtual_ = R1000Gerado ? R1000.fieldByName(campo).asDateTime().date() : QDate();
}

// Reads the text of the box and not the field, so a month still being typed counts at once; an
// incomplete one is an invalid date.
QDate TApuracaoExportacaoReinf::periodoDigitado() const { return Mes(edtPerApur->text()); }

// True as well when there is no saved apuração or when its row is being edited, so callers that
// need a real change test apuracao_ too. With the row at rest, what the controls show is compared
// with the copy, which catches a month typed but not yet in the field.
bool TApuracaoExportacaoReinf::alterada() const
{
    if (!apuracao_ || qryApuracao.state() != db::DatasetState::Browse)
        return true;
    return cbxMatrizMovimento->currentData().toString() != apuracao_->Filial || periodoDigitado() != apuracao_->PerApur;
}

ParametrosDoContribuinte TApuracaoExportacaoReinf::parametros(const QString &filial) const
{
    ParametrosDoContribuinte p;
    p.Filial = filial;
    p.Versao = ObterVersaoArquivo();
    p.ValidadeAtual = validadeAtual_;
    p.NovaValidade = Mes(edtNovaValidadeR1000->text());
    // The month of the saved apuração comes before the text of the box, which counts only when
    // none is loaded.
    p.PerApur = apuracao_ ? apuracao_->PerApur : periodoDigitado();
    return p;
}

TransporteReinf &TApuracaoExportacaoReinf::transporte()
{
    // Made at the first use and kept for the life of the window. The first call of
    // FabricaDeTransporte() tests whether a factory was set; the doubled parentheses then run it.
    if (!transporte_)
        transporte_ = FabricaDeTransporte() ? FabricaDeTransporte()() : std::make_unique<TransporteReinfHttps>(ServicoReinfDaInstalacao());
    return *transporte_;
}

// Gives the batch routines a way to wait without freezing the window. Both functions hold the
// dialog through the shared pointer, so it lasts as long as either of them does.
EsperaDoLote TApuracaoExportacaoReinf::espera()
{
    EsperaDoLote e;
    e.MaximoDeConsultas = MaximoDeConsultas();
    // Minimum and maximum are both 0, which Qt shows as a busy bar: the time the service takes is
    // not known in advance.
    auto dialogo = std::make_shared<QProgressDialog>(QString::fromUtf8("Aguardando o processamento do lote..."), QStringLiteral("Cancelar"), 0, 0, this);
    dialogo->setWindowModality(Qt::WindowModal);
    // A wait shorter than two seconds shows no dialog.
    dialogo->setMinimumDuration(2000);
    e.Esperar = [dialogo](int) {
        // A local event loop runs during the pause, so the windows repaint and a click on
        // "Cancelar" is received. A plain sleep would leave Cancelado without anything to report.
        QEventLoop laco;
        QTimer::singleShot(EsperaEntreConsultasMs(), &laco, &QEventLoop::quit);
        laco.exec();
    };
    e.Cancelado = [dialogo] { return dialogo->wasCanceled(); };
    return e;
}

// Works out the labels and buttons again from R1000Gerado, apuracao_ and the header, so it must
// run after any of them changes. Labels first get the text for an undefined period, which only a
// saved and unchanged apuração replaces.
void TApuracaoExportacaoReinf::Ajustar()
{
    btnGerarR1000->setText(R1000Gerado ? QString::fromUtf8("Alterar informações do contribuinte (R-1000)")
                                       : QString::fromUtf8("Gerar informações do contribuinte (R-1000)"));
    edtNovaValidadeR1000->setEnabled(R1000Gerado);
    lblStatusR1000->setText(R1000Gerado ? QString::fromUtf8("Válido a partir de ") + validadeAtual_.toString(QStringLiteral("MM/yyyy"))
                                        : QString::fromUtf8("Não gerado"));
    for (QLabel *l : {lblStatusR2010, lblStatusR2020, lblStatusR2099, lblStatusR4020, lblStatusR4099})
        l->setText(QString::fromUtf8("Período de apuração indefinido"));
    const bool salva = apuracao_ && !alterada();
    // Deletion needs a saved apuração but not an unchanged one: pending edits in the header do not
    // turn it off.
    btnExcluir->setEnabled(apuracao_.has_value());
    if (!salva || !R1000Gerado) {
        btnSalvarApuracao->setEnabled(true);
        // Disabling the tab widget disables everything inside it, whatever the state of each
        // button. The single states remain underneath and count again when the widget is enabled.
        pgcRetencoes->setEnabled(false);
        return;
    }
    btnSalvarApuracao->setEnabled(false);
    pgcRetencoes->setEnabled(true);
    // Paired by position with RotulosDeStatus(): its entries must come in this order and number no
    // more than these labels, since the index has no other limit.
    QLabel *rotulos[] = {lblStatusR2010, lblStatusR2020, lblStatusR2099, lblStatusR4020, lblStatusR4099};
    int i = 0;
    for (const RotuloDeStatus &r : RotulosDeStatus())
        rotulos[i++]->setText(TextoDoStatus(r, apuracao_->Colunas));
    const BotoesDaSerie s2000 = BotoesPelaSerie(apuracao_->Status);
    // When Mudam is false the status has no say in the buttons and they stay as they were, so a
    // status read in between does not switch them.
    if (s2000.Mudam) {
        for (QPushButton *b : {btnR2010, btnR2020, btnR2099})
            b->setEnabled(s2000.Eventos);
        btnR2098->setEnabled(s2000.Reabertura);
    }
    const BotoesDaSerie s4000 = BotoesPelaSerie(apuracao_->StatusR4000);
    if (s4000.Mudam) {
        btnR4020->setEnabled(s4000.Eventos);
        btnR4099Fecha->setEnabled(s4000.Eventos);
        btnR4099Reabre->setEnabled(s4000.Reabertura);
    }
}

// Reads the row again from the table, which brings in the status columns written by a send or a
// query and returns the header to its saved state.
void TApuracaoExportacaoReinf::carregar(qint64 interno)
{
    // through the key, as the operator's number would load it
    edtApuracao->setText(QString::number(interno));
    edtApuracao->BuscarRegistro();
}

// Only a row at rest counts as a saved apuração. In any other state the copy is emptied and
// Interno goes to 0, the value the send and query handlers pass on when no apuração is loaded.
void TApuracaoExportacaoReinf::seguirApuracao()
{
    const bool salva = qryApuracao.isActive() && qryApuracao.state() == db::DatasetState::Browse;
    apuracao_ = salva ? ApuracaoDaLinha(qryApuracao) : std::nullopt;
    Interno = apuracao_ ? apuracao_->Interno : 0;
}

void TApuracaoExportacaoReinf::registroBuscado()
{
    // Comes first because the lines below depend on apuracao_: a found apuração makes the kept
    // header useless, while a number not found is a new one and gets it back.
    seguirApuracao();
    if (apuracao_)
        digitado_.reset();
    else
        restaurarDigitado();
    mostrarFilial();
    Ajustar();
}

// Three cases: a saved apuração without changes is only confirmed, a changed one goes to
// MudarApuracao, and a new one is numbered and created. A refusal leaves the header as typed, so
// the operator can correct it and save again.
void TApuracaoExportacaoReinf::btnSalvarApuracaoClick()
{
    TAmpulheta ampulheta;
    if (!R1000Gerado) {
        mostrar({kSemContribuinte});
        return;
    }
    if (apuracao_ && !alterada()) {
        mostrar({QString::fromUtf8("Apuração gerada com sucesso")});
        return;
    }
    if (apuracao_) {
        const QString recusa = MudarApuracao(ModuloDados->Empresa, *apuracao_, cbxMatrizMovimento->currentData().toString(), periodoDigitado());
        if (!recusa.isEmpty()) {
            mostrar({recusa});
            return;
        }
        // The reload brings the row back to rest and renews the copy. Without it alterada() would
        // stay true, the save would remain on and the event tabs off.
        carregar(apuracao_->Interno);
        mostrar({QString::fromUtf8("Apuração gerada com sucesso")});
        return;
    }
    // The number is settled before the creation and used again by carregar, so the apuração loaded
    // is the one just created even when the key box was empty.
    const qint64 numero = NumeroDaApuracao(ModuloDados->Empresa, edtApuracao->text());
    const QString recusa = CriarApuracao(ModuloDados->Empresa, numero, cbxMatrizMovimento->currentData().toString(), periodoDigitado());
    if (!recusa.isEmpty()) {
        mostrar({recusa});
        return;
    }
    carregar(numero);
    pgcRetencoes->setFocus();
    mostrar({QString::fromUtf8("Apuração gerada com sucesso")});
}

void TApuracaoExportacaoReinf::btnNovoClick()
{
    if (qryApuracao.isActive())
        AnexarNovoRegistro(qryApuracao);
    apuracao_.reset();
    Interno = 0;
    // Must come before the key box is cleared: clearing it fires textChanged, and
    // restaurarDigitado would put the old branch and month into the new row.
    digitado_.reset();
    edtApuracao->clear();
    edtApuracao->setFocus();
    edtResultado->clear();
    Ajustar();
}

void TApuracaoExportacaoReinf::carregarPeloNumero()
{
    // a number no apuração has is a new one, to be saved under it
    edtApuracao->BuscarRegistro();
    edtApuracao->setModified(false);
    edtResultado->clear();
}

// Opens the lookup on the apuração that matches the header and loads the one chosen. Leaving
// without a choice changes nothing in the header.
void TApuracaoExportacaoReinf::btnLocalizarClick()
{
    std::unique_ptr<TConsultaTabela> janela;
    {
        TAmpulheta ampulheta;
        qryLocalizarApuracao.close();
        qryLocalizarApuracao.setConnection(&ModuloDados->Empresa);
        qryLocalizarApuracao.setLockType(db::LockType::ReadOnly);
        // The aliases are the column titles of the lookup and also the names by which the fields
        // are read below and in the afterOpen handler, so a title changed here must be changed
        // there too.
        qryLocalizarApuracao.setSql(QString::fromUtf8(
            "select A.perApur as [Período], A.FILIAL as Matriz, F.DESCFIL as [Descrição da matriz], A.Interno as [Número], A.tpAmb as Ambiente\n"
            "from [Reinf_Apurações] A left join FILIAL F on F.FILIAL = A.FILIAL\n"
            "order by A.perApur, A.FILIAL"));
        qryLocalizarApuracao.open();
        janela = TConsultaTabela::LocalizaTabela(this, true, qryLocalizarApuracao, QStringLiteral("Localizar Registro de Apuração do Reinf"));
        // on the apuração typed: its number, or the head office and month of the header
        bool ok = false;
        // A positive number in the key box decides alone. Only without one are the branch and
        // month compared, so with number 12 typed a row of the same month under number 15 is not a
        // match.
        const qint64 numero = edtApuracao->text().trimmed().toLongLong(&ok);
        const QString filial = cbxMatrizMovimento->currentData().toString();
        const QDate mes = periodoDigitado();
        // The loop is left with the cursor on the match, which is where the lookup opens. If it
        // runs to the end the cursor goes back to the first row.
        for (qryLocalizarApuracao.first(); !qryLocalizarApuracao.eof(); qryLocalizarApuracao.next()) {
            const bool peloNumero = ok && numero > 0 && qryLocalizarApuracao.fieldByName(QString::fromUtf8("Número")).asLargeInt() == numero;
            const QDate periodo = qryLocalizarApuracao.fieldByName(QString::fromUtf8("Período")).asDateTime().date();
            const bool peloMes = !(ok && numero > 0) && mes.isValid() && qryLocalizarApuracao.fieldByName(QStringLiteral("Matriz")).asString().trimmed() == filial
                                 && periodo.year() == mes.year() && periodo.month() == mes.month();
            if (peloNumero || peloMes)
                break;
        }
        if (qryLocalizarApuracao.eof())
            qryLocalizarApuracao.first();
    }
    if (ui::runModal(janela.get()) != int(ui::ModalResult::Ok) || qryLocalizarApuracao.isEmpty())
        return;
    // The number is read while the query is open and on the chosen row. The lookup window is
    // destroyed before the query it shows is closed.
    const qint64 escolhida = qryLocalizarApuracao.fieldByName(QString::fromUtf8("Número")).asLargeInt();
    janela.reset();
    qryLocalizarApuracao.close();
    edtApuracao->setText(QString::number(escolhida));
    carregar(escolhida);
    edtResultado->clear();
}

void TApuracaoExportacaoReinf::btnExcluirClick()
{
    if (!apuracao_)
        return;
    // The rules are tested before the question, so the operator is not asked to confirm a deletion
    // that would be refused.
    const QString recusa = RecusaDaExclusao(*apuracao_);
    if (!recusa.isEmpty()) {
        mostrar({recusa}, false);
        return;
    }
    // The second button, "no", is the default, so pressing Enter by reflex deletes nothing.
    if (Perguntar(QString::fromUtf8("A apuração %1 será excluída. Deseja continuar?").arg(apuracao_->Interno), pbSimNao | pbSegundoBotaoPadrao) != rpSim)
        return;
    TAmpulheta ampulheta;
    ExcluirApuracao(ModuloDados->Empresa, apuracao_->Interno);
    // The copy in apuracao_ describes a row that is gone, so the window starts a new one.
    btnNovoClick();
}

// Does the whole cycle for one side: EnviarServicos receives the transport and the wait, so unlike
// the closing events nothing is left for the send button. semMovimento tells apart a month that
// had nothing to send.
void TApuracaoExportacaoReinf::prepararServicos(LadoDosServicos lado)
{
    if (!apuracao_)
        return;
    TAmpulheta ampulheta;
    edtResultado->clear();
    bool semMovimento = false;
    const QStringList linhas = EnviarServicos(ModuloDados->Empresa, transporte(), apuracao_->Interno, lado, ObterVersaoArquivo(), espera(), &semMovimento);
    mostrar(linhas);
    // a month without services sends nothing: what was prepared before stays ready
    if (semMovimento)
        return;
    EventoPreparado = lado == LadoDosServicos::Tomados ? QStringLiteral("R2010") : QStringLiteral("R2020");
    // Reloading shows the new status of the event. It also runs Ajustar, which leaves the send and
    // query buttons alone, so they are switched off afterwards, until mostrarPreparado turns them
    // on for a prepared text.
    carregar(apuracao_->Interno);
    btnEnviarR2000->setEnabled(false);
    btnConsultarR2000->setEnabled(false);
}

void TApuracaoExportacaoReinf::btnR2010Click() { prepararServicos(LadoDosServicos::Tomados); }
void TApuracaoExportacaoReinf::btnR2020Click() { prepararServicos(LadoDosServicos::Prestados); }

// The common end of the two-step events. The text is kept in preparado_ for btnEnviarClick, and
// the captions name the event, because the same pair of buttons serves several. Preparing another
// event replaces the one waiting.
void TApuracaoExportacaoReinf::mostrarPreparado(const TextoDoEvento &texto, QPushButton *enviar, QPushButton *consultar, const QString &envio,
                                                const QString &consulta)
{
    preparado_ = texto;
    ListaTx2 = texto.Linhas;
    EventoPreparado = texto.Evento;
    mostrar({texto.Linhas.join(u'\n')}, false);
    enviar->setText(envio);
    consultar->setText(consulta);
    enviar->setEnabled(true);
    consultar->setEnabled(true);
}

// The checks run from the cheapest to the final one: the status of the services events, the person
// responsible in the branch's data, the operator's consent and last the text itself. A stop at any
// of them leaves preparado_ as it was.
void TApuracaoExportacaoReinf::btnR2099Click()
{
    if (!apuracao_)
        return;
    // The status comes from the copy of the loaded row, so it is as recent as the last carregar.
    const MovimentoDoFechamento m{apuracao_->Coluna(QStringLiteral("R2010_status")), apuracao_->Coluna(QStringLiteral("R2020_status"))};
    const QString recusa = RecusaDoFechamento(m);
    if (!recusa.isEmpty()) {
        mostrar({recusa}, false);
        return;
    }
    const auto dados = DadosDoContribuinte(ModuloDados->Empresa, parametros(apuracao_->Filial));
    if (!dados || dados->value(QStringLiteral("responsavel")).isEmpty()) {
        mostrar({QString::fromUtf8("Responsável pelas informações do EFD-Reinf deve ser informado na tabela Filial")}, false);
        return;
    }
    const QString pergunta = PerguntaDoFechamento(m);
    // An empty question means there is nothing to confirm, and the closing goes on without a
    // dialog.
    if (!pergunta.isEmpty() && Perguntar(pergunta, pbSimNao | pbSegundoBotaoPadrao) != rpSim)
        return;
    const TextoDoEvento t = MontarR2099(ModuloDados->Empresa, parametros(apuracao_->Filial), m);
    if (!t.Recusa.isEmpty()) {
        mostrar({t.Recusa}, false);
        return;
    }
    mostrarPreparado(t, btnEnviarR2000, btnConsultarR2000, QStringLiteral("Enviar R-2099 - Fechamento"), QStringLiteral("Consultar R-2099 - Fechamento"));
}

void TApuracaoExportacaoReinf::btnR2098Click()
{
    if (!apuracao_)
        return;
    mostrarPreparado(MontarR2098(ModuloDados->Empresa, parametros(apuracao_->Filial)), btnEnviarR2000, btnConsultarR2000,
                     QStringLiteral("Enviar R-2098 - Reabertura"), QStringLiteral("Consultar R-2098 - Reabertura"));
}

// The payments follow the same path as prepararServicos, with the buttons of the R-4000 series.
void TApuracaoExportacaoReinf::btnR4020Click()
{
    if (!apuracao_)
        return;
    TAmpulheta ampulheta;
    edtResultado->clear();
    bool semMovimento = false;
    const QStringList linhas = EnviarPagamentos(ModuloDados->Empresa, transporte(), apuracao_->Interno, ObterVersaoArquivo(), espera(), &semMovimento);
    mostrar(linhas);
    if (semMovimento)
        return;
    EventoPreparado = QStringLiteral("R4020");
    carregar(apuracao_->Interno);
    btnEnviarR4000->setEnabled(false);
    btnConsultarR4000->setEnabled(false);
}

// One handler for closing and reopening. The text is built first because its refusal makes the
// question pointless, and only a closing asks for confirmation.
void TApuracaoExportacaoReinf::btnR4099Click(bool fechamento)
{
    if (!apuracao_)
        return;
    const QString r4020 = apuracao_->Coluna(QStringLiteral("R4020_status"));
    TextoDoEvento t = MontarR4099(ModuloDados->Empresa, parametros(apuracao_->Filial), fechamento, r4020);
    if (!t.Recusa.isEmpty()) {
        mostrar({t.Recusa}, false);
        return;
    }
    if (fechamento) {
        const QString pergunta = PerguntaDoFechamentoR4000(r4020);
        if (!pergunta.isEmpty() && Perguntar(pergunta, pbSimNao | pbSegundoBotaoPadrao) != rpSim)
            return;
    }
    mostrarPreparado(t, btnEnviarR4000, btnConsultarR4000,
                     fechamento ? QStringLiteral("Enviar R-4099 - Fechamento") : QStringLiteral("Enviar R-4099 - Reabertura"),
                     fechamento ? QStringLiteral("Consultar R-4099 - Fechamento") : QStringLiteral("Consultar R-4099 - Reabertura"));
}

void TApuracaoExportacaoReinf::btnGerarR1000Click()
{
    edtResultado->clear();
    ListaTx2.clear();
    // The earlier text is dropped before anything can be refused. After a refusal btnEnviarClick
    // finds no lines and says so, where it would otherwise send the previous event.
    preparado_ = {};
    const auto p = parametros(cbxMatrizR1000->currentData().toString());
    // R1000Gerado chooses the form: an alteration when the table already has an R-1000, else an
    // inclusion.
    const TextoDoEvento t = MontarR1000(ModuloDados->Empresa, R1000Gerado ? FormaR1000::Alteracao : FormaR1000::Inclusao, p, R1000Gerado);
    if (!t.Recusa.isEmpty()) {
        mostrar({t.Recusa});
        return;
    }
    // What the answer will need is kept now, with the validity read from the text itself. The
    // operator may change the branch or the new validity before asking for the result, and
    // GravarResultadoR1000 has to record what was sent.
    dadosDoR1000_ = DadosDoContribuinte(ModuloDados->Empresa, p);
    alteracaoEnviada_ = R1000Gerado;
    validadeEnviada_ = InicioDaValidadeEnviada(t.Linhas);
    novaValidadeEnviada_ = p.NovaValidade;
    mostrarPreparado(t, btnEnviarR1000, btnConsultarR1000, QStringLiteral("Enviar R-1000"), QStringLiteral("Consultar R-1000"));
}

void TApuracaoExportacaoReinf::btnExcluirDadosReceitaClick()
{
    edtResultado->clear();
    ListaTx2.clear();
    preparado_ = {};
    const TextoDoEvento t = MontarR1000(ModuloDados->Empresa, FormaR1000::Exclusao, parametros(cbxMatrizR1000->currentData().toString()), R1000Gerado);
    if (!t.Recusa.isEmpty()) {
        mostrar({t.Recusa});
        return;
    }
    mostrarPreparado(t, btnEnviarR1000, btnConsultarR1000, QString::fromUtf8("Enviar exclusão de dados"),
                     QString::fromUtf8("Consultar exclusão de dados"));
    // Stays off until the answer to the exclusion: btnConsultarClick turns it on again for code 0
    // or 1.
    btnGerarR1000->setEnabled(false);
}

// Sends whatever was last prepared, on either tab. Events of the taxpayer go with 0 as their
// apuração, since they belong to no month; the others go with Interno.
void TApuracaoExportacaoReinf::btnEnviarClick()
{
    if (preparado_.Linhas.isEmpty()) {
        mostrar({QString::fromUtf8("O arquivo texto do registro a ser enviado não foi gerado")});
        return;
    }
    TAmpulheta ampulheta;
    mostrar({QStringLiteral("Enviando o evento...")});
    const bool contribuinte = preparado_.Evento == u"R1000" || preparado_.Evento == u"exclusaoR1000";
    const ResultadoDoEnvio r = EnviarEvento(ModuloDados->Empresa, transporte(), contribuinte ? 0 : Interno, preparado_);
    mostrar(r.Linhas);
    // Without a batch identifier there is nothing to ask about, so the buttons are left on and the
    // same text can be sent again.
    if (r.Lote.Id.isEmpty())
        return;
    if (contribuinte) {
        // The taxpayer's batch is kept in the window, and btnConsultarClick takes it from here.
        // For the other events that handler passes an empty batch and the number of the apuração.
        loteDoContribuinte_ = r.Lote;
        btnEnviarR1000->setEnabled(false);
        // An R-1000 sent makes the exclusion available, and an exclusion sent takes it away, so it
        // is not sent twice in a row.
        btnExcluirDadosReceita->setEnabled(preparado_.Evento == u"R1000");
    } else {
        (preparado_.Evento.startsWith(u"R4") ? btnEnviarR4000 : btnEnviarR2000)->setEnabled(false);
        // The apuração is read again for the status that goes with the batch.
        carregar(Interno);
    }
}

// Asks for the result of a batch. For the taxpayer the stored R-1000 is brought up to date here
// from each event returned; for an apuração the reload at the end shows what the query left in its
// row.
void TApuracaoExportacaoReinf::btnConsultarClick(bool contribuinte)
{
    TAmpulheta ampulheta;
    edtResultado->clear();
    // The branch decides whose CNPJ goes with the query: the one on the taxpayer's tab or the one
    // of the loaded apuração. With neither, or without data for it, the CNPJ goes empty.
    const QString filial = contribuinte ? cbxMatrizR1000->currentData().toString() : apuracao_ ? apuracao_->Filial : QString();
    const auto dados = DadosDoContribuinte(ModuloDados->Empresa, parametros(filial));
    const QString cnpj = dados ? dados->value(QStringLiteral("cpfcnpjempregador")) : QString();
    // the taxpayer's batch is asked in the environment of the apuração shown, as any other
    const ResultadoDaConsulta r = ConsultarLote(ModuloDados->Empresa, transporte(), contribuinte ? 0 : Interno,
                                                contribuinte ? loteDoContribuinte_ : LoteEnviado{}, cnpj, espera(), apuracao_ ? apuracao_->TpAmb : QString());
    mostrar(r.Linhas);
    if (contribuinte) {
        for (const EventoConsultado &e : r.Eventos) {
            // Recorded only for code 0 and when the data kept by btnGerarR1000Click is there; an
            // R-1000 with another code changes nothing in the table.
            if (loteDoContribuinte_.Evento == u"R1000" && e.Codigo == 0 && dadosDoR1000_) {
                GravarResultadoR1000(ModuloDados->Empresa, *dadosDoR1000_, alteracaoEnviada_, validadeEnviada_, novaValidadeEnviada_, e.Recibo, e.Id);
            } else if (loteDoContribuinte_.Evento == u"exclusaoR1000" && e.Codigo == 0) {
                mostrar({QStringLiteral("Excluindo registros...")}, false);
                ExcluirDadosDeProducaoRestrita(ModuloDados->Empresa);
                // The apuração on screen may be among the records deleted, so the window goes to a
                // new one. This also clears the result box, which is why the last message is
                // written after it.
                btnNovoClick();
                mostrar({QStringLiteral("Registros excluidos")}, false);
                btnGerarR1000->setEnabled(true);
                btnEnviarR1000->setText(QStringLiteral("Enviar"));
                btnConsultarR1000->setText(QStringLiteral("Consultar"));
            } else if (loteDoContribuinte_.Evento == u"exclusaoR1000" && e.Codigo == 1) {
                btnGerarR1000->setEnabled(true);
                btnEnviarR1000->setText(QStringLiteral("Enviar"));
                btnConsultarR1000->setText(QStringLiteral("Consultar"));
            }
        }
        // The table may have gained or lost its R-1000 in the loop, and Ajustar takes the caption
        // and the status from what this reads.
        lerContribuinte();
        Ajustar();
    } else if (Interno > 0) {
        carregar(Interno);
    }
}

// The parameter names the closing event to look for, "R2099" or "R4099Fecha". The answer itself
// says, in Limpar, whether its lines replace the contents of the box or go below them.
void TApuracaoExportacaoReinf::btnConsultarFechamentoClick(const QString &fechamento)
{
    if (!apuracao_) {
        mostrar({QString::fromUtf8("Este período não está fechado")}, false);
        return;
    }
    TAmpulheta ampulheta;
    const auto dados = DadosDoContribuinte(ModuloDados->Empresa, parametros(apuracao_->Filial));
    const QString cnpj = dados ? dados->value(QStringLiteral("cpfcnpjempregador")) : QString();
    const ConsultaDoFechamento r = reinf::ConsultarFechamento(ModuloDados->Empresa, transporte(), apuracao_->Interno, fechamento, cnpj, espera());
    mostrar(r.Linhas, r.Limpar);
}

// Makes a report of the result box and returns its window, which the caller must show. Until the
// end the window belongs to the unique_ptr, so a failure on the way frees it.
TVisualizacaoDeRelatorio *TApuracaoExportacaoReinf::ImprimirResultado()
{
    const QString periodo = periodoDigitado().isValid() ? periodoDigitado().toString(QStringLiteral("MM/yyyy")) : QString();
    auto tela = std::make_unique<TResultadoDoReinfVisualizacao>(ui::mainWindow());
    tela->setObjectName(QStringLiteral("ResultadoDoReinf"));
    tela->setWindowTitle(QStringLiteral("REINF"));
    // one row per line of the box, so a long run breaks into pages as any listing
    db::Dataset &listagem = tela->Listagem;
    // The loop below fills the fields by position: the text first, then the period, whose 7
    // characters fit "05/2026".
    listagem.addField(QStringLiteral("texto"), db::FieldType::Memo);
    listagem.addField(QString::fromUtf8("Período"), db::FieldType::String, 7);
    listagem.open();
    for (const QString &linha : edtResultado->toPlainText().split(u'\n')) {
        listagem.append();
        listagem.field(0).setValue(linha);
        listagem.field(1).setValue(periodo);
        listagem.post();
    }
    listagem.first();
    report::Report &r = tela->Relatorio;
    r.addDataset(listagem.name(), listagem);
    r.variables().setValue(QStringLiteral("TituloDoPeriodo"), periodo.isEmpty() ? QString() : QString::fromUtf8(" - Período de apuração: ") + periodo);
    report::Page &pagina = modelos::PaginaComTitulo(r, report::paper::A4, report::Orientation::Portrait, QStringLiteral("REINF[TituloDoPeriodo]"),
                                                    kLarguraDaFolha);
    report::Band &linhas = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndTexto"), QRectF(0, 50, kLarguraDaFolha, 12));
    // The band and the memo refer to the dataset by name, so "Listagem" must be the name under
    // which it was registered above.
    linhas.setDataset(QStringLiteral("Listagem"));
    // Band and memo both stretch: the memo wraps a line longer than the 680 of the page and the
    // band grows with it, where a fixed height of 12 would cut it.
    linhas.setStretch(true);
    report::Memo &texto = linhas.addMemo(QStringLiteral("memTexto"), QRectF(0, 0, kLarguraDaFolha, 12), QStringLiteral("[Listagem.\"texto\"]"));
    texto.setStretch(true);
    texto.setWordWrap(true);
    // A false result ends the printing with EAbort, and the window not yet released is destroyed
    // with it.
    if (!tela->Preparar())
        throw EAbort();
    tela->MostrarPreparado();
    return tela.release();
}

// The hourglass covers only the preparation; its block ends before the report is shown.
void TApuracaoExportacaoReinf::btnImprimirClick()
{
    TVisualizacaoDeRelatorio *tela = nullptr;
    {
        TAmpulheta ampulheta;
        tela = ImprimirResultado();
    }
    MostrarForm(tela);
}

void TApuracaoExportacaoReinf::moverResultado()
{
    // one result box, on the tab in view
    const bool r1000 = pgcReinf->currentWidget() == tbsR1000;
    QVBoxLayout *destino = r1000 ? layoutR1000_ : layoutMovimento_;
    // Already on the right tab: inserting it again would only disturb the layout.
    if (destino->indexOf(edtResultado) >= 0)
        return;
    (r1000 ? layoutMovimento_ : layoutR1000_)->removeWidget(edtResultado);
    // Taking the position remembered for each layout keeps the order of the controls around it,
    // however often the tabs are changed.
    destino->insertWidget(r1000 ? posicaoNoR1000_ : posicaoNoMovimento_, edtResultado, 1);
    // Qt hides a widget when its parent changes, so it has to be shown again.
    edtResultado->show();
}

// Gives the window a fixed size and a title bar without a maximize button. It works on the MDI
// frame when there is one, else on the window itself.
void TApuracaoExportacaoReinf::FixarMoldura()
{
    auto *moldura = qobject_cast<QMdiSubWindow *>(parentWidget());
    QWidget *janela = moldura ? static_cast<QWidget *>(moldura) : this;
    // setWindowFlags hides a window that is showing, so its state is kept here and restored after
    // the size is set.
    const bool visivel = janela->isVisible();
    janela->setWindowFlags((moldura ? Qt::SubWindow : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // 608 by 710 of its own, its frame around them, never past the area it stands in
    const QSize margens = moldura && moldura->widget() == this ? moldura->size() - size() : QSize();
    QSize tamanho = QSize(608, 710) + (margens.isValid() ? margens : QSize());
    QRect limite;
    if (moldura && moldura->mdiArea())
        limite = moldura->mdiArea()->viewport()->rect();
    else if (QScreen *tela = screen())
        limite = tela->availableGeometry();
    // An empty area sets no limit, as it would shrink the window to nothing. Otherwise the smaller
    // of each dimension counts: 616 by 744 in an area of 1000 by 700 becomes 616 by 700.
    if (!limite.isEmpty())
        tamanho = tamanho.boundedTo(limite.size());
    janela->setFixedSize(tamanho);
    if (visivel)
        janela->show();
    if (moldura)
        ui::fitInMdiArea(moldura);
}

void TApuracaoExportacaoReinf::pgcReinfChange()
{
    moverResultado();
    if (pgcReinf->currentWidget() == tbsR1000) {
        // Hidden before the environment is looked up, so an error on the way does not leave it
        // showing from an earlier visit.
        btnExcluirDadosReceita->setVisible(false);
        // The environment of the loaded apuração comes first; the taxpayer's data is queried only
        // when that is empty.
        QString ambiente = apuracao_ ? apuracao_->TpAmb : QString();
        if (ambiente.isEmpty() && ModuloDados) {
            // the branch of the apuração shown, else the taxpayer tab's head office
            const QString filial = apuracao_ && !apuracao_->Filial.isEmpty() ? apuracao_->Filial : cbxMatrizR1000->currentData().toString();
            const auto dados = DadosDoContribuinte(ModuloDados->Empresa, parametros(filial));
            ambiente = dados ? dados->value(QStringLiteral("tpAmb")) : QString();
        }
        // Only environment "2" offers the exclusion, whose accepted answer also deletes local
        // records in btnConsultarClick.
        btnExcluirDadosReceita->setVisible(ambiente == u"2");
    }
    // Coming back to a tab refreshes its buttons, since work done on the other one may have
    // changed the R-1000 or the apuração.
    Ajustar();
}

namespace reinf {

void AbrirApuracaoExportacaoReinf(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    // Mode 2 keeps the delete button, which mode 1 hides.
    auto *janela = new TApuracaoExportacaoReinf(ui::mainWindow(), 2, std::move(solicitante));
    // The window deletes itself when closed, so no one here holds it. The QPointer below turns
    // null if that happens while MostrarForm is still running, and the frame is then left alone.
    janela->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<TApuracaoExportacaoReinf> guarda(janela);
    MostrarForm(janela);
    // after the frame is made and its placement restored (a modal showing is over by now)
    if (guarda && guarda->isVisible())
        guarda->FixarMoldura();
}

}
