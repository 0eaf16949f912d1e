/*
 * Asks for a head office, a month and an optional filter, and turns the listing's lines into a
 * grouped report. TReinfListagem holds the options; its CriarTelaDeVisualizacao checks the month,
 * computes the lines, filters them and hands them to MontarRelatorio of the preview window. That
 * method first fills the dataset `Linhas` and then lays out the page whose expressions read it.
 * The month lives in the single row of `Periodo`, shared by the month box, the saved options and
 * the description of the options.
 */
#include "Reinf/listagem/ReinfListagem.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Sf/relatorios/FormaDosRelatorios.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/FieldFormat.h"
#include "platform/ui/FieldLink.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/ui/MdiHost.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QLocale>

using namespace reinf;

namespace {

// Serves both the report's rows and the filter's column list, so a condition built on `Campos`
// names columns that FiltrarListagem also has. The 250 characters match the width of the text
// columns in its work table.
void AcrescentarColunasDaListagem(db::Dataset &d)
{
    for (const ColunaDaListagem &c : ColunasDaListagem()) {
        db::Field &f = d.addField(QString::fromUtf8(c.Nome), c.Tipo, c.Tipo == db::FieldType::String ? 250 : 0);
        if (c.Tipo == db::FieldType::DateTime)
            f.setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    }
}

}

TReinfListagemVisualizacao::TReinfListagemVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("ReinfListagemVisualizacao"));
    setWindowTitle(QStringLiteral("REINF - Listagem"));
    Linhas.setLocal(true);
}

// Expects the lines already grouped by origin and participant, as ListagemReinf and
// FiltrarListagem return them: nothing is sorted here. An empty vector gives a dataset without
// rows and the same page.
void TReinfListagemVisualizacao::MontarRelatorio(const std::vector<LinhaDaListagem> &linhas)
{
    Linhas.close();
    // the twelve columns a stored model names, then the two the own model groups and sums by
    AcrescentarColunasDaListagem(Linhas);
    Linhas.addField(QStringLiteral("Participante"), db::FieldType::String, 250);
    Linhas.addField(QStringLiteral("Bruto da soma"), db::FieldType::Float);
    // One dataset goes in under two names. The page built below uses its own name, in expressions
    // and as the source of the detail band; `frpCampos` reaches the same rows.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.removeDataset(Linhas.name());
    Relatorio.addDataset(QStringLiteral("frpCampos"), Linhas);
    Relatorio.addDataset(Linhas.name(), Linhas);
    Linhas.open();
    const auto coluna = [this](const char *campo) -> db::Field & { return Linhas.fieldByName(QString::fromUtf8(campo)); };
    for (const LinhaDaListagem &l : linhas) {
        Linhas.append();
        coluna("Origem").setValue(l.Origem);
        coluna("CNPJ").setValue(l.CNPJ);
        coluna("Nome").setValue(l.Nome);
        coluna("Documento").setValue(l.Documento);
        coluna("Número").setValue(l.Numero);
        coluna("Série").setValue(l.Serie);
        coluna("Emissão").setValue(l.Emissao.startOfDay());
        coluna("Valor Bruto").setValue(l.TotalDoDocumento);
        coluna("Serviço").setValue(l.Servico);
        // a code the service types do not hold still lists its document, without a description
        coluna("Descrição").setValue(l.Descricao);
        coluna("Base retenção").setValue(l.Base);
        coluna("Valor Retenção").setValue(l.Retencao);
        // the participant's group: one CNPJ within one origin
        coluna("Participante").setValue(l.Origem + u'|' + l.CNPJ);
        // a document of two service types shows its total on both lines and is summed once
        coluna("Bruto da soma").setValue(l.ValorBruto);
        Linhas.post();
    }
    // Appending leaves the cursor on the last row; the report has to start from the first.
    Linhas.first();

    // The page is built anew each time, so pages already in the report would otherwise stay beside
    // it.
    Relatorio.clearPages();
    report::Page &p = Relatorio.addPage();
    p.setOrientation(report::Orientation::Portrait);
    const double largura = p.printableWidth();
    const QColor cinza(0xD9, 0xD9, 0xD9);
    // campo("CNPJ") gives [Linhas."CNPJ"]; the prefix has to stay equal to the name of the dataset
    // registered above.
    const auto campo = [](const char *nome) { return QString::fromUtf8("[Linhas.\"%1\"]").arg(QString::fromUtf8(nome)); };
    const auto direita = [](report::Memo &m) { m.setAlignment(Qt::AlignRight | Qt::AlignTop); };
    // Widths are fractions of the printable width and add up to 1: 0.19 + 0.11 + 3 x 0.13 + 0.31.
    // A null Campo marks the composed document column, and a null Soma a column without totals.
    // Shown and summed fields differ for "Valor Bruto" alone, whose total repeats on each line of
    // a document.
    const struct {
        const char *Nome, *Titulo, *Campo, *Soma;
        double Largura;
    } colunas[] = {
        {"Documento", "Documento", nullptr, nullptr, 0.19},
        {"Emissao", "Emissão", "Emissão", nullptr, 0.11},
        {"Retencao", "Valor Retenção", "Valor Retenção", "Valor Retenção", 0.13},
        {"Base", "Base retenção", "Base retenção", "Base retenção", 0.13},
        {"Bruto", "Valor Bruto", "Valor Bruto", "Bruto da soma", 0.13},
        {"Servico", "Serviço", "Descrição", nullptr, 0.31},
    };

    // The origin is the outer group and the participant the inner one, so their headers are added
    // in that order and their footers in the reverse.
    report::Band &origem = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndOrigem"), QRectF(0, 40, largura, 20));
    origem.setCondition(campo("Origem"));
    report::Memo &grpOrigem = origem.addMemo(QStringLiteral("grpOrigem"), QRectF(0, 2, largura, 14), campo("Origem"));
    grpOrigem.setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    grpOrigem.setFillColor(cinza);

    report::Band &participante = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndParticipante"), QRectF(0, 62, largura, 34));
    // Grouping by origin and CNPJ together starts a new group when the last participant of one
    // origin is also the first of the next.
    participante.setCondition(campo("Participante"));
    report::Memo &grpParticipante =
        participante.addMemo(QStringLiteral("grpParticipante"), QRectF(0, 2, largura, 13), campo("Nome") + QStringLiteral(" - CNPJ: ") + campo("CNPJ"));
    grpParticipante.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    grpParticipante.setFrame(report::Frame{report::Frame::Top, 1, Qt::black});

    report::Band &dados = p.addBand(report::BandType::MasterData, QStringLiteral("bndLinhas"), QRectF(0, 98, largura, 16));
    // rows at least a text line apart (15.24 units), so the text export keeps one row per line
    dados.setDataset(Linhas.name());
    report::Band &totalParticipante = p.addBand(report::BandType::GroupFooter, QStringLiteral("bndTotalParticipante"), QRectF(0, 116, largura, 18));
    report::Band &totalOrigem = p.addBand(report::BandType::GroupFooter, QStringLiteral("bndTotalOrigem"), QRectF(0, 136, largura, 20));
    // 0.30 is the width of the first two columns, 0.19 + 0.11, so the title ends where the first
    // total begins.
    totalParticipante.addMemo(QStringLiteral("totParticipanteTitulo"), QRectF(0, 2, largura * 0.30 - 3, 12),
                              QStringLiteral("Totais de ") + campo("Nome") + u':');
    report::Memo &totOrigemTitulo =
        totalOrigem.addMemo(QStringLiteral("totOrigemTitulo"), QRectF(0, 2, largura, 14), QStringLiteral("Totais de ") + campo("Origem") + u':');
    totOrigemTitulo.setFillColor(cinza);

    double x = 0;
    // Each entry places its heading, its detail and, when summed, its two totals at the same x,
    // which keeps them aligned. Headings sit in the participant's header and so repeat for each
    // participant. The 3 units taken from the width are the gap between columns.
    for (const auto &c : colunas) {
        const double w = largura * c.Largura;
        const QString nome = QString::fromLatin1(c.Nome);
        const bool valor = c.Soma != nullptr;
        report::Memo &cab = participante.addMemo(QStringLiteral("cab") + nome, QRectF(x, 18, w - 3, 12), QString::fromUtf8(c.Titulo));
        // Three cases: a summed column as money, a plain field as it is, and the document column
        // composed, where document NF, number 123 and series 0 print "NF 123 - 0".
        report::Memo &det = dados.addMemo(QStringLiteral("det") + nome, QRectF(x, 0, w - 3, 12),
                                          valor  ? sf::Moeda(campo(c.Campo))
                                          : c.Campo ? campo(c.Campo)
                                                    : campo("Documento") + u' ' + campo("Número") + QStringLiteral(" - ") + campo("Série"));
        if (valor) {
            direita(cab);
            direita(det);
            // Both footers take the same expression over the detail band; the group each footer
            // closes decides which lines it totals.
            const QString soma = sf::Moeda(QStringLiteral("SUM(%1, bndLinhas)").arg(campo(c.Soma)));
            direita(totalParticipante.addMemo(QStringLiteral("totParticipante") + nome, QRectF(x, 2, w - 3, 12), soma));
            direita(totalOrigem.addMemo(QStringLiteral("totOrigem") + nome, QRectF(x, 3, w - 3, 12), soma));
        }
        x += w;
    }
}

// The order matters: the period's row exists before the month box is bound to it, and the box, the
// combo and the filter's columns are in place before the saved options are restored at the end.
TReinfListagem::TReinfListagem(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ReinfListagem"));
    setWindowTitle(QStringLiteral("REINF - Listagem"));
    auto *painel = new QWidget(pgnOpcoes);
    painel->setObjectName(QStringLiteral("pnlOpcoesDoReinf"));
    auto *grade = new QGridLayout(painel);
    auto *grupo = new QGroupBox(QString::fromUtf8("Período de apuração"), painel);
    auto *lg = new QGridLayout(grupo);
    // The dataset keeps this one row for the window's whole life; its date stays null until a
    // month is typed, picked or restored.
    Periodo.setLocal(true);
    Periodo.addField(QStringLiteral("Data"), db::FieldType::DateTime);
    Periodo.open();
    Periodo.append();
    // the month by its name; whatever day is typed or picked selects its month
    edtData = new TDBDataHora(grupo);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->DisplayFormat = QStringLiteral("mmmm/yyyy");
    edtData->DefinirDataSource(&dtsPeriodo);
    edtData->DefinirDataField(QStringLiteral("Data"));
    edtData->DefinirBotaoCalendario(true);
    // Saved as an ISO date, such as 2024-03-01 for March 2024. With no month the text is empty,
    // which does not parse on the way back and leaves the row as it was.
    Memoria.addText(QStringLiteral("edtData.Date"), [this] { return Mes().toString(Qt::ISODate); }, [this](const QString &v) {
        if (const QDate dia = QDate::fromString(v, Qt::ISODate); dia.isValid())
            DefinirMes(dia);
    });
    lg->addWidget(edtData, 0, 0);
    grade->addWidget(grupo, 0, 0, 1, 2);
    cbxMatriz = new QComboBox(painel);
    cbxMatriz->setObjectName(QStringLiteral("cbxMatriz"));
    auto *rotulo = new QLabel(QStringLiteral("Matriz"), painel);
    rotulo->setBuddy(cbxMatriz);
    grade->addWidget(rotulo, 1, 0);
    grade->addWidget(cbxMatriz, 1, 1);
    // the order is fixed; the filter goes under the period
    for (QWidget *w : {static_cast<QWidget *>(lblOrdem), static_cast<QWidget *>(clbCampos), static_cast<QWidget *>(pnlCampos)})
        if (w)
            w->hide();
    // The filter's controls leave their cells first, because the options panel takes row 0 and
    // they go back in rows 1 to 4. In another kind of layout the panel is just added after what is
    // there.
    if (auto *opcoes = qobject_cast<QGridLayout *>(pgnOpcoes->layout())) {
        QLabel *lblFiltro = pgnOpcoes->findChild<QLabel *>(QStringLiteral("lblFiltro"));
        for (QWidget *w : {static_cast<QWidget *>(lblFiltro), static_cast<QWidget *>(memFiltro), static_cast<QWidget *>(btnFiltro),
                           static_cast<QWidget *>(cbxIgnorarFiltro)})
            if (w)
                opcoes->removeWidget(w);
        opcoes->addWidget(painel, 0, 0, 1, 2);
        if (lblFiltro)
            opcoes->addWidget(lblFiltro, 1, 0, 1, 2);
        opcoes->addWidget(memFiltro, 2, 0, 1, 2);
        opcoes->addWidget(btnFiltro, 3, 0, 1, 1, Qt::AlignLeft);
        opcoes->addWidget(cbxIgnorarFiltro, 4, 0, 1, 2);
    } else if (pgnOpcoes->layout()) {
        pgnOpcoes->layout()->addWidget(painel);
    }
    // the filter's columns: the listing's, without rows (its lines are computed, then filtered)
    Campos.setLocal(true);
    AcrescentarColunasDaListagem(Campos);
    Campos.open();
    // Without the data module the combo stays empty and the window can still be built.
    if (ModuloDados) {
        db::Dataset filiais(QStringLiteral("qryFiliais"));
        filiais.setConnection(&ModuloDados->Empresa);
        filiais.setLockType(db::LockType::ReadOnly);
        filiais.setSql(QStringLiteral("select FILIAL, DESCFIL from FILIAL order by FILIAL"));
        filiais.open();
        for (filiais.first(); !filiais.eof(); filiais.next()) {
            const QString codigo = filiais.field(0).asString().trimmed();
            // The operator sees code and description; the trimmed code travels as the item's data
            // and is what the listing query receives.
            cbxMatriz->addItem(codigo + QStringLiteral(" - ") + filiais.field(1).asString().trimmed(), codigo);
        }
    }
    Inicializar();
    RestaurarMemorias();
}

TReinfListagem::~TReinfListagem()
{
    // the box goes with the window's children, after the row it edits
    edtData->DefinirDataSource(nullptr);
}

// Writes what is still being typed into the row before reading it, so a month counts even if the
// box has not lost the focus. 17 March 2024 comes back as 1 March 2024, and an empty row as an
// invalid date, which callers must test.
QDate TReinfListagem::Mes()
{
    if (edtData->Link())
        edtData->Link()->updateRecord();
    const db::Field &f = Periodo.field(0);
    if (f.isNull())
        return {};
    const QDate d = f.asDateTime().date();
    return QDate(d.year(), d.month(), 1);
}

// Takes a valid date and stores the first day of its month, the same form that Mes returns.
void TReinfListagem::DefinirMes(const QDate &dia)
{
    Periodo.field(0).setValue(QDate(dia.year(), dia.month(), 1).startOfDay());
}

QString TReinfListagem::DescricaoDasOpcoes()
{
    const QDate d = Mes();
    // as the box shows it
    return QString::fromUtf8("Período de apuração: ") + (d.isValid() ? db::formatDateTime(edtData->DisplayFormat, d.startOfDay()) : QString());
}

// The month is checked before any query runs, and the preview window is created last, so a missing
// month or a refusal to continue leaves no window behind.
TVisualizacaoDeRelatorio *TReinfListagem::CriarTelaDeVisualizacao()
{
    TAmpulheta ampulheta;
    const QDate mes = Mes();
    if (!mes.isValid())
        throw EErro(QString::fromUtf8("O período de apuração deve ser informado"));
    auto linhas = ListagemReinf(ModuloDados->Empresa, cbxMatriz->currentData().toString(), mes);
    // An empty filter text keeps the lines as computed. Otherwise the condition is split into text
    // with named parameters and their typed values, the two pieces that FiltrarListagem binds
    // together.
    if (const QString filtro = TextoDoFiltro(memFiltro->toPlainText(), cbxIgnorarFiltro->isChecked()); !filtro.isEmpty()) {
        const TCondicaoParametrizada condicao = ParametrizarCondicao(MontarFiltroSQL(filtro, CamposDoFiltroComExtras()));
        linhas = FiltrarListagem(ModuloDados->Empresa, linhas, condicao.texto, condicao.valores);
    }
    // Asked after the filter, so it covers both a month without documents and a filter that keeps
    // nothing. "No" aborts; otherwise the report is built without lines.
    if (linhas.empty() && Perguntar(QStringLiteral("Nenhum registro foi selecionado. Continuar ?"), pbSimNao | pbSegundoBotaoPadrao) == rpNao)
        throw EAbort();
    auto *v = new TReinfListagemVisualizacao(ui::mainWindow());
    v->MontarRelatorio(linhas);
    return v;
}

// There is no query to open: the rows were appended by MontarRelatorio, and the cursor just goes
// back to the first. The cast gives null when there is no preview or it is of another class, and
// then nothing is done.
void TReinfListagem::AbrirDataSets()
{
    auto *tela = qobject_cast<TReinfListagemVisualizacao *>(ObterTelaDeVisualizacao());
    if (tela && tela->Linhas.isActive())
        tela->Linhas.first();
}

namespace reinf {

// The window is a child of the main window, which owns it, so the bare `new` needs no matching
// delete here.
void AbrirReinfListagem(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TReinfListagem(ui::mainWindow(), std::move(solicitante)));
}

}
