/*
 * Prints a client's credit movements over a period, each with the balance after it. The options
 * window supplies the client and the two dates; on opening the data it has the preview screen fill
 * itself. The screen takes the balance of the day before the period, adds the movements up from
 * there and copies them into a local dataset that feeds the report. Field positions tie the steps
 * together: the query is read, and the local dataset written, by index.
 */
#include "Sf/consultas/ExtratoCreditoCliente.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "Sf/consultas/EdicaoCreditoCliente.h"
#include "database/procedures/CreditosDeClientes.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Format.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTabWidget>

// Returns the movements in date order with a running balance; an empty vector if there are none.
// The opening balance must exclude the first day, whose movements are added here.
std::vector<TLinhaDoExtratoDeCredito> LinhasDoExtratoDeCredito(int cliente, const QDate &de, const QDate &ate, double saldoInicial)
{
    db::Dataset q(QStringLiteral("Extrato"));
    q.setConnection(&ModuloDados->Empresa);
    q.setLockType(db::LockType::ReadOnly);
    // datediff counts day boundaries and ignores the time, so both ends are included: a movement
    // late on the last day gives 0 and passes. Within a day larger values come first, so credits
    // are added before debits.
    q.setSql(QStringLiteral("select * from (%1) m where m.Cliente = :CLIENTE and datediff(day, m.Data, :DATAINI) <= 0 "
                            "and datediff(day, m.Data, :DATAFIN) >= 0 order by m.Data, m.Valor desc")
                 .arg(QLatin1String(database::SqlDoExtratoDeCreditos())));
    q.paramByName(QStringLiteral("CLIENTE")).setValue(cliente);
    q.paramByName(QStringLiteral("DATAINI")).setValue(QDateTime(de, QTime(0, 0)));
    q.paramByName(QStringLiteral("DATAFIN")).setValue(QDateTime(ate, QTime(0, 0)));
    q.open();
    std::vector<TLinhaDoExtratoDeCredito> r;
    double saldo = saldoInicial;
    for (; !q.eof(); q.next()) {
        TLinhaDoExtratoDeCredito l;
        // Read by position: the inner statement must keep number, client, name, date, history and
        // value in this order.
        l.Numero = q.field(0).asInteger();
        l.Cliente = q.field(1).asInteger();
        l.Nome = q.field(2).asString().trimmed();
        l.Data = q.field(3).asDateTime().date();
        l.Historico = q.field(4).asString();
        l.Valor = q.field(5).asFloat();
        // Starting from 100, movements of 50 and -30 leave balances of 150 and 120.
        saldo += l.Valor;
        l.Saldo = saldo;
        r.push_back(l);
    }
    return r;
}

// Builds the report's layout in code: a heading for the client and one line for each movement.
TExtratoCreditoClienteVisualizacao::TExtratoCreditoClienteVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("ExtratoCreditoClienteVisualizacao"));
    // Filled by Preencher and not by a query. It writes fields 0 to 6 in the order they are added
    // here, so a new field belongs at the end or the indexes there must change too.
    Extrato.setLocal(true);
    Extrato.addField(QString::fromUtf8("Número"), db::FieldType::Integer);
    Extrato.addField(QStringLiteral("Cliente"), db::FieldType::Integer);
    Extrato.addField(QStringLiteral("Nome do cliente"), db::FieldType::String, 100);
    Extrato.addField(QStringLiteral("Data"), db::FieldType::DateTime);
    Extrato.addField(QString::fromUtf8("Histórico"), db::FieldType::String, 1000);
    Extrato.addField(QStringLiteral("Valor"), db::FieldType::Float);
    Extrato.addField(QStringLiteral("Saldo"), db::FieldType::Float);
    // Both names lead to the same dataset, so expressions may use either; the earlier frpCampos
    // has to go before the name is given again.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Extrato);
    Relatorio.addDataset(QStringLiteral("Extrato"), Extrato);
    Relatorio.clearPages();
    report::Page &pagina = Relatorio.addPage();
    report::Band &grupo = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndCliente"), QRectF(0, 10, 700, 30));
    // A new heading starts when the client changes. Preencher loads a single client, so there is
    // one group.
    grupo.setCondition(QStringLiteral("[Extrato.\"Cliente\"]"));
    grupo.addMemo(QStringLiteral("memCliente"), QRectF(0, 0, 700, 12),
                  QStringLiteral("Cliente: [Extrato.\"Nome do cliente\"] - nº [Extrato.\"Cliente\"]"));
    // Positions leave a gap of 5 between columns: Data ends at 70 and Número starts at 75. The
    // last ends at 695, inside the band's 700. "nome" is kept without accents because it becomes
    // part of an object name through QLatin1String.
    const struct {
        const char *nome, *titulo, *expressao;
        double x, largura;
    } colunas[] = {
        {"Data", "Data", "[FormatDateTime('dd/mm/yyyy', [Extrato.\"Data\"])]", 0, 70},
        {"Numero", "Número", "[Extrato.\"Número\"]", 75, 60},
        {"Historico", "Histórico", "[Extrato.\"Histórico\"]", 140, 380},
        {"Valor", "Valor", "[FormatFloat('#,##0.00', [Extrato.\"Valor\"])]", 525, 80},
        {"Saldo", "Saldo", "[FormatFloat('#,##0.00', [Extrato.\"Saldo\"])]", 610, 85},
    };
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndMovimento"), QRectF(0, 50, 700, 13));
    dados.setDataset(QStringLiteral("Extrato"));
    // One entry gives both the title, placed in the heading below the client's line, and the value
    // in the movement band, which keeps the two aligned.
    for (const auto &c : colunas) {
        grupo.addMemo(QStringLiteral("Cab") + QLatin1String(c.nome), QRectF(c.x, 15, c.largura, 12), QString::fromUtf8(c.titulo));
        dados.addMemo(QStringLiteral("Det") + QLatin1String(c.nome), QRectF(c.x, 0, c.largura, 12), QString::fromUtf8(c.expressao));
    }
}

// Loads the screen for one client and period. The variables are set even when there are no
// movements, so the opening balance is still available to the report.
void TExtratoCreditoClienteVisualizacao::Preencher(int cliente, const QDate &de, const QDate &ate)
{
    // The day before the start, so that movements of the first day are counted once: a period from
    // day 10 opens with the balance of day 9.
    const double inicial = SaldoCreditoCliente(de.addDays(-1), cliente);
    // The variables carry the balance as text with two decimals, while the rows are summed from
    // the unrounded value.
    Relatorio.variables().setValue(QStringLiteral("SaldoIni"), QString::number(inicial, 'f', 2), QStringLiteral(" Controle"));
    Relatorio.variables().setValue(QStringLiteral("Saldo"), QString::number(inicial, 'f', 2), QStringLiteral(" Controle"));
    Extrato.close();
    Extrato.open();
    for (const TLinhaDoExtratoDeCredito &l : LinhasDoExtratoDeCredito(cliente, de, ate, inicial)) {
        Extrato.append();
        Extrato.field(0).setValue(l.Numero);
        Extrato.field(1).setValue(l.Cliente);
        Extrato.field(2).setValue(l.Nome);
        Extrato.field(3).setValue(QDateTime(l.Data, QTime(0, 0)));
        Extrato.field(4).setValue(l.Historico);
        Extrato.field(5).setValue(l.Valor);
        Extrato.field(6).setValue(l.Saldo);
        Extrato.post();
    }
    // Appending leaves the cursor on the last row; this puts it back on the first.
    Extrato.first();
}

// Adds the client and period fields to the inherited options page and hides the inherited controls
// this report does not use.
TExtratoCreditoCliente::TExtratoCreditoCliente(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ExtratoCreditoCliente"));
    setWindowTitle(QString::fromUtf8("Extrato de créditos de cliente"));
    auto *grade = new QGridLayout;
    edtCliente = new QLineEdit(pgnOpcoes);
    edtCliente->setObjectName(QStringLiteral("edtCliente"));
    edtNomeCliente = new QLineEdit(pgnOpcoes);
    edtNomeCliente->setObjectName(QStringLiteral("edtNomeCliente"));
    edtNomeCliente->setReadOnly(true);
    // Both dates start on the server's day, or the local one without a data module, so the first
    // period offered is a single day.
    const auto data = [this](const char *nome) {
        auto *d = new TCampoDeData(pgnOpcoes);
        d->setObjectName(QString::fromLatin1(nome));
        d->setDate(ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate());
        return static_cast<QDateEdit *>(d);
    };
    edtDataInicial = data("edtDataInicial");
    edtDataFinal = data("edtDataFinal");
    const auto rotulo = [this](const QString &t, QWidget *amigo) {
        auto *l = new QLabel(t, pgnOpcoes);
        l->setBuddy(amigo);
        return l;
    };
    grade->addWidget(rotulo(QStringLiteral("Cliente"), edtCliente), 0, 0);
    grade->addWidget(edtCliente, 0, 1);
    grade->addWidget(edtNomeCliente, 0, 2);
    grade->addWidget(rotulo(QString::fromUtf8("Início"), edtDataInicial), 1, 0);
    grade->addWidget(edtDataInicial, 1, 1);
    grade->addWidget(rotulo(QStringLiteral("Fim"), edtDataFinal), 2, 0);
    grade->addWidget(edtDataFinal, 2, 1);
    auto *painel = new QWidget(pgnOpcoes);
    painel->setObjectName(QStringLiteral("pnlOpcoes"));
    painel->setLayout(grade);
    if (pgnOpcoes->layout())
        pgnOpcoes->layout()->addWidget(painel);
    // Each pointer is tested before use, so a control the base did not create is simply skipped.
    const QList<QWidget *> semUso{lblOrdem, clbCampos, memFiltro, btnFiltro, cbxIgnorarFiltro};
    for (QWidget *w : semUso)
        if (w)
            w->hide();
    // textEdited answers typing but not setText, so code that sets the number must also set the
    // name. Each keystroke looks the name up again: 125 searches for 1, 12 and 125. A number not
    // found clears the name, so that it never belongs to an earlier number.
    connect(edtCliente, &QLineEdit::textEdited, this, [this] {
        QString nome;
        if (Cliente() > 0) {
            db::Dataset q;
            q.setConnection(&ModuloDados->Empresa);
            q.setLockType(db::LockType::ReadOnly);
            q.setSql(QStringLiteral("select NOMECAD from CADASTRO where NUMCAD = :NUMCAD"));
            q.paramByName(QStringLiteral("NUMCAD")).setValue(Cliente());
            q.open();
            nome = q.isEmpty() ? QString() : q.field(0).asString().trimmed();
        }
        edtNomeCliente->setText(nome);
    });
    // These come last, when the fields created above already exist.
    Inicializar();
    RestaurarMemorias();
}

// Text that is empty, not a number or too large for an int gives 0, which the name lookup treats
// as no client.
int TExtratoCreditoCliente::Cliente() const { return edtCliente ? edtCliente->text().trimmed().toInt() : 0; }

QString TExtratoCreditoCliente::DescricaoDasOpcoes()
{
    return QStringLiteral("Cliente: ") + edtCliente->text().trimmed() + u' ' + edtNomeCliente->text() + QStringLiteral("\nPeríodo: De ")
           + edtDataInicial->date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ")
           + edtDataFinal->date().toString(QStringLiteral("dd/MM/yyyy"));
}

TVisualizacaoDeRelatorio *TExtratoCreditoCliente::CriarTelaDeVisualizacao()
{
    return new TExtratoCreditoClienteVisualizacao(ui::mainWindow());
}

// Raises before any data is read when a date is invalid. The order of the dates is not checked; a
// start after the end finds no movements.
void TExtratoCreditoCliente::PrepararTelaDeVisualizacao()
{
    if (!edtDataInicial->date().isValid())
        throw EErro(QStringLiteral("É preciso definir a data inicial"));
    if (!edtDataFinal->date().isValid())
        throw EErro(QStringLiteral("É preciso definir a data final"));
}

void TExtratoCreditoCliente::AbrirDataSets()
{
    // The cast gives null for a screen of another class, and then nothing is loaded.
    if (auto *tela = qobject_cast<TExtratoCreditoClienteVisualizacao *>(ObterTelaDeVisualizacao()))
        tela->Preencher(Cliente(), edtDataInicial->date(), edtDataFinal->date());
}

void TExtratoCreditoCliente::FecharDataSets()
{
    // Uses the member and not ObterTelaDeVisualizacao: closing concerns only a screen that is
    // already there, and a null pointer passes through the cast as null.
    if (auto *tela = qobject_cast<TExtratoCreditoClienteVisualizacao *>(TelaDeVisualizacao))
        tela->Extrato.close();
}

void AbrirExtratoCreditoCliente(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TExtratoCreditoCliente(ui::mainWindow(), std::move(solicitante)));
}
