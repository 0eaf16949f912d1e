/*
 * Prints the general journal of lines split by cost centre, through an options window and a
 * preview that holds one local dataset of text rows. The company parameter is checked before the
 * base window is constructed, and the period before the preview is created. The calculated journal
 * then comes as a tree of days, entries and lines, and is flattened into rows. One column table
 * drives the dataset's fields, the printed memos and the filling, so the three must change
 * together. Totals are ordinary rows of that same dataset, not bands of their own.
 */
#include "Cb/relatorios/DiarioGeralComCentroDeCusto.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLocale>
#include <QRadioButton>

namespace diario_com_centro {

// One printed column: the heading text, the object names of heading and detail memo, the dataset
// field behind it, and its place on the band. `direita` right-aligns both heading and value.
struct TColuna {
    const char *titulo, *rotulo, *memo, *campo;
    double x, largura;
    bool direita;
};

// The order here is also the order of the values in Preencher, which pairs them by index; a column
// added or moved needs the same change there. Each column starts 2 units after the previous one
// ends (57 + 55 = 112, next at 114), and the last ends at 697, inside the bands' width of 700.
const TColuna kColunas[] = {
    {"Data", "lblData", "detData", "Data", 0, 55, false},
    {"Conta", "lblConta", "detConta", "Conta", 57, 55, false},
    {"Descrição da conta e histórico", "lblHistorico", "detHistorico", "Historico", 114, 250, false},
    {"Centro de Custo", "lblCentroDeCusto", "detCentroDeCusto", "CentroDeCusto", 366, 130, false},
    {"Débito", "lblDebito", "detDebito", "Debito", 498, 70, true},
    {"Crédito", "lblCredito", "detCredito", "Credito", 570, 70, true},
    {"Número", "lblNumlan", "detNumlan", "Numero", 642, 55, true},
};

// Amounts are turned into text here because the dataset's fields are strings: 1234.5 becomes
// "1.234,50" and zero becomes "0,00", not a blank.
QString Valor(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

// The edit's minimum date stands for "no date": it gives a null QDate, which CalcularDiarioGeral
// takes as no bound on that side.
QDate Data(const QDateEdit *d)
{
    return d->date() == d->minimumDate() ? QDate() : d->date();
}

// Before the options window is built, so a refused window leaves nothing behind.
QWidget *ExigirCentroDeCusto(QWidget *dono)
{
    // Throwing while the base constructor's argument is evaluated is what keeps TDiarioGeral from
    // being built at all.
    if (!TDiarioGeralComCentroDeCusto::CentroDeCustoAtivo())
        throw EErro(QString::fromUtf8("O Tessela não está configurado para usar contabilização por centro de custo"));
    return dono;
}

} // namespace diario_com_centro


TDiarioGeralComCentroDeCustoVisualizacao::TDiarioGeralComCentroDeCustoVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("DiarioGeralComCentroDeCustoVisualizacao"));
    setWindowTitle(QString::fromUtf8("Diário geral com centro de custos"));
    Lancamentos.setLocal(true);
    // The group key, kept apart from the printed "Data" because total rows leave "Data" blank yet
    // must stay in their day's group. Ten characters hold an ISO date.
    Lancamentos.addField(QStringLiteral("Dia"), db::FieldType::String, 10);
    for (const auto &c : diario_com_centro::kColunas)
        Lancamentos.addField(QLatin1String(c.campo), db::FieldType::String, 400);
    // Both names lead to the same rows: "frpCampos" is taken from whatever it named before, and
    // the bands below use "frpLancamentos".
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Lancamentos);
    Relatorio.addDataset(QStringLiteral("frpLancamentos"), Lancamentos);
    Relatorio.clearPages();
    report::Page &p = Relatorio.addPage();
    // the titles in the day's header, so they come again at every day
    report::Band &dia = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndDia"), QRectF(0, 40, 700, 14));
    dia.setCondition(QStringLiteral("[frpLancamentos.\"Dia\"]"));
    report::Band &det = p.addBand(report::BandType::MasterData, QStringLiteral("bndMaster"), QRectF(0, 60, 700, 13));
    det.setDataset(QStringLiteral("frpLancamentos"));
    for (const auto &c : diario_com_centro::kColunas) {
        report::Memo &t = dia.addMemo(QLatin1String(c.rotulo), QRectF(c.x, 0, c.largura, 12), QString::fromUtf8(c.titulo));
        report::Memo &m = det.addMemo(QLatin1String(c.memo), QRectF(c.x, 0, c.largura, 12),
                                      QStringLiteral("[frpLancamentos.\"") + QLatin1String(c.campo) + QStringLiteral("\"]"));
        if (c.direita) {
            t.setAlignment(Qt::AlignRight | Qt::AlignTop);
            m.setAlignment(Qt::AlignRight | Qt::AlignTop);
        }
    }
}

// Writes the rows in printing order: an entry's lines, its total if asked for, the day's total
// after its entries, and the period's total last. An empty journal still gives one row, "TOTAL"
// with 0,00 on both sides.
void TDiarioGeralComCentroDeCustoVisualizacao::Preencher(const TDiarioGeralCalculado &diario, bool totalPorLancamento, bool oficial)
{
    db::Dataset &d = Lancamentos;
    d.close();
    d.open();
    QString dia;
    // Captures `dia` by reference, so each row takes the day current at the call; `dia` must be
    // set before a day's first row.
    const auto linha = [&](const QString &data, const QString &conta, const QString &historico, const QString &centro, const QString &debito,
                           const QString &credito, const QString &numero) {
        d.append();
        d.fieldByName(QStringLiteral("Dia")).setValue(dia);
        // Same order and count as kColunas, seven of each.
        const QString valores[] = {data, conta, historico, centro, debito, credito, numero};
        for (int i = 0; i < 7; ++i)
            d.fieldByName(QLatin1String(diario_com_centro::kColunas[i].campo)).setValue(valores[i]);
        d.post();
    };
    for (const TDiaDoDiario &x : diario.Dias) {
        dia = x.Data.toString(Qt::ISODate);
        for (const TLancamentoDoDiario &l : x.Lancamentos) {
            for (const TLinhaDoDiario &y : l.Linhas)
                linha(y.Data.toString(QStringLiteral("dd/MM/yyyy")), y.Conta, y.Historico, y.CentroDeCusto, diario_com_centro::Valor(y.Debito), diario_com_centro::Valor(y.Credito),
                      oficial ? QString() : QString::number(y.Lancamento));
            // An entry's total has no label, only the two amounts.
            if (totalPorLancamento)
                linha({}, {}, {}, {}, diario_com_centro::Valor(l.Debitos), diario_com_centro::Valor(l.Creditos), {});
        }
        linha({}, {}, QStringLiteral("TOTAL DO DIA"), {}, diario_com_centro::Valor(x.Debitos), diario_com_centro::Valor(x.Creditos), {});
    }
    // the period's total under the last day's titles
    linha({}, {}, QStringLiteral("TOTAL"), {}, diario_com_centro::Valor(diario.Debitos), diario_com_centro::Valor(diario.Creditos), {});
    // The official layout prints no entry number: the values were left blank above, and here the
    // heading and detail memos are hidden too.
    if (oficial)
        for (const char *nome : {"lblNumlan", "detNumlan"})
            if (report::ReportObject *o = Relatorio.findObject(QLatin1String(nome)))
                o->setVisible(false);
    d.first();
}

// True only when the first row of the parameter table holds "S", ignoring case and surrounding
// spaces. Without a data module or without a row the answer is false, so the window is refused.
bool TDiarioGeralComCentroDeCusto::CentroDeCustoAtivo()
{
    if (!ModuloDados)
        return false;
    db::Dataset p;
    p.setConnection(&ModuloDados->Empresa);
    p.setLockType(db::LockType::ReadOnly);
    p.setSql(QStringLiteral("select UsarCentroDeCustoNaCtb from PEMPRESA"));
    p.open();
    return !p.isEmpty() && p.field(0).asString().trimmed().toUpper() == u"S";
}

TDiarioGeralComCentroDeCusto::TDiarioGeralComCentroDeCusto(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TDiarioGeral(diario_com_centro::ExigirCentroDeCusto(dono), std::move(solicitante))
{
    setObjectName(QStringLiteral("DiarioGeralComCentroDeCusto"));
    setWindowTitle(QString::fromUtf8("Diário geral com centro de custos"));
    // the report's title is the window's caption
    DefinirTitulo();
    // the account's description is always printed with the history here
    cbxDescConta->setChecked(true);
    // Hidden because the choice is fixed: AbrirDataSets passes true itself and does not read this
    // box.
    cbxDescConta->hide();
    PrefixoDaPagina = QString::fromUtf8("Página ");
    // the options kept under this window's own name
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TDiarioGeralComCentroDeCusto::CriarTelaDeVisualizacao()
{
    // Comes first so that a refused period leaves no preview created.
    VerificarPeriodo();
    return new TDiarioGeralComCentroDeCustoVisualizacao(ui::mainWindow());
}

// Fills the preview made by CriarTelaDeVisualizacao; with a view of another type, or no data
// module, it leaves without reading anything.
void TDiarioGeralComCentroDeCusto::AbrirDataSets()
{
    auto *tela = qobject_cast<TDiarioGeralComCentroDeCustoVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela || !ModuloDados)
        return;
    // The operator's filter goes into the calculation with the window's own field list, so the
    // totals cover only the lines that pass it.
    tela->Preencher(CalcularDiarioGeral(ModuloDados->Empresa, diario_com_centro::Data(edtDataini), diario_com_centro::Data(edtDatafin), true, TFonteDoDiario::ComCentroDeCusto,
                                        FiltroDoDiario(), &CamposDoFiltro),
                    cbxTotalizar->isChecked(), rbtOficial->isChecked());
}

void AbrirDiarioGeralComCentroDeCusto(std::unique_ptr<TSolicitante> solicitante)
{
    // no handler here: the refusal goes to the application's error box
    MostrarForm(new TDiarioGeralComCentroDeCusto(ui::mainWindow(), std::move(solicitante)));
}
