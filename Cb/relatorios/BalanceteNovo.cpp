/*
 * Calculates a second form of the trial balance, in which synthetic accounts get their figures
 * directly from the lines under their code. A work table first takes the plan's accounts with
 * their opening balances; one grouped query then joins the lines by code prefix and sums the
 * period. The window follows the same order as any accounting report here: CriarTelaDeVisualizacao
 * stores the period, AbrirDataSets calculates with it, and MontarTitulo replaces the title's page
 * number with the layout's own footer when that footer exists.
 */
#include "Cb/relatorios/BalanceteNovo.h"

#include "Cb/PlanoDeContas.h"
#include "Cb/relatorios/RelatorioDoPeriodo.h"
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
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <cmath>

namespace rp = relatorio_do_periodo;

namespace balancete_novo {

// Compares whole days with both ends included: an entry at 23:00 of the last day gives a
// difference of 0 and is inside. For an account without lines h.Data is null, the test is not true
// and nothing is summed.
const char *const kPeriodo = "datediff(day, :DataIni, h.Data) >= 0 and datediff(day, h.Data, :DataFim) >= 0";

} // namespace balancete_novo

std::vector<TLinhaDoBalancete> CalcularBalanceteNovo(db::Connection &conexao, const TPeriodoContabil &periodo,
                                                     const TOpcoesDoBalancete &opcoes)
{
    // Two maps are kept because the two statements have different parameters: this one serves the
    // work table, `v` the query that sums the lines.
    QVariantMap valores{{QStringLiteral("Numplc"), periodo.Plano}, {QStringLiteral("DataIniAnt"), rp::Dia(periodo.VesperaDoInicio())}};
    // the search picks the work table's accounts, synthetic ones too
    const QString filtro = CondicaoDoFiltro(opcoes, QStringLiteral("a.A01_CODCTA"), valores);
    rp::TTabelaDeTrabalho tabela(conexao, QStringLiteral("BalanceteNovo"));
    // The balance function is asked for synthetic accounts as well, on the day before the start,
    // so openings need no summing of children. The coalesce keeps a null balance from failing the
    // balance test and the arithmetic later.
    tabela.Criar(QStringLiteral("select a.A01_CODCTA as Conta, a.A01_DESCTA as a01_descta, a.A01_NATCTA as a01_natcta,\n"
                                "  dbo.NivelContaContabil(a.A01_CODCTA, a.NUMPLC) as [Nível],\n"
                                "  coalesce(dbo.FSaldoContaContabil(a.A01_CODCTA, cast(:DataIniAnt as datetime)), 0) as Saldo, a.NUMPLC as Numplc\n"
                                "into %1\nfrom LCBA1 a\nwhere a.NUMPLC = :Numplc")
                     + filtro,
                 valores);

    QVariantMap v{{QStringLiteral("NUMPLC"), periodo.Plano},
                  {QStringLiteral("DataIni"), rp::Dia(periodo.Inicio)},
                  {QStringLiteral("DataFim"), rp::Dia(periodo.Fim)}};
    // Works on a copy without the partnership, so the line conditions ignore one that the caller
    // may have set.
    TOpcoesDoBalancete semSCP = opcoes;
    semSCP.SCP.reset();
    const QString condicoes = CondicoesDaLinha(semSCP, v);
    const QString periodoDaLinha = QLatin1String(balancete_novo::kPeriodo);
    const QString comSaldo = QStringLiteral("abs(b.Saldo) > 0.0000004");
    // Three cases: without SoMovimento, accounts with no lines at all are kept by `h.Data is
    // null`; with SoComSaldo, movement or an opening balance is enough; otherwise only lines of
    // the period pass.
    QString selecao;
    if (!opcoes.SoMovimento)
        selecao = QStringLiteral("(") + periodoDaLinha + QStringLiteral(") or h.Data is null or ") + comSaldo;
    else if (opcoes.SoComSaldo)
        selecao = QStringLiteral("(") + periodoDaLinha + QStringLiteral(") or ") + comSaldo;
    else
        selecao = periodoDaLinha;
    // The period is tested again inside the sum, because an account with a balance lets its lines
    // of other dates through the selection. If it has only such lines, it prints with debits and
    // credits of 0.
    const auto lado = [&](const char *dc) {
        return QStringLiteral("coalesce(sum(case when l.A02_D_C = '") + QLatin1String(dc) + QStringLiteral("' and ") + periodoDaLinha
               + QStringLiteral(" then l.A02_VALOR else 0 end), 0)");
    };
    // The prefix join counts one line in each account above it: a line of "1101" enters "1", "11"
    // and "1101". The arg call fills only the literal it is attached to, so text in the conditions
    // is never taken for a mark. The parentheses around `selecao` hold its `or` terms together
    // against the conditions before them.
    const QString sql =
        QStringLiteral("select b.Conta, b.a01_descta, b.a01_natcta, b.[Nível], b.Saldo,\n  ") + lado("D") + QStringLiteral(" as [Débitos],\n  ")
        + lado("C")
        + QStringLiteral(" as [Créditos]\nfrom %1 b\n"
                         "  left join LCBA2 l on l.NUMPLC = b.Numplc and left(l.A02_CODCTA, len(rtrim(b.Conta))) = rtrim(b.Conta)\n"
                         "  left join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT\n"
                         "where b.Numplc = :NUMPLC")
              .arg(tabela.Nome())
        + condicoes + QStringLiteral(" and (") + selecao
        + QStringLiteral(")\ngroup by b.Conta, b.a01_descta, b.a01_natcta, b.[Nível], b.Saldo\norder by b.Conta");
    std::vector<TLinhaDoBalancete> linhas;
    rp::Consultar(conexao, sql, v, [&](db::Dataset &q) {
        TLinhaDoBalancete l;
        l.Conta = q.fieldByName(QStringLiteral("Conta")).asString().trimmed();
        l.Descricao = q.fieldByName(QStringLiteral("a01_descta")).asString().trimmed();
        l.Natureza = q.fieldByName(QStringLiteral("a01_natcta")).asString().trimmed();
        // The level comes from the database function, not from the mask's widths.
        l.Nivel = q.fieldByName(QStringLiteral("Nível")).asInteger();
        // The opening is cleared only when read, after the selection has used the real balance.
        // The final balance is then debits less credits of the period.
        l.SaldoInicial = opcoes.SemSaldosAcumulados ? 0.0 : q.fieldByName(QStringLiteral("Saldo")).asFloat();
        l.Debitos = q.fieldByName(QStringLiteral("Débitos")).asFloat();
        l.Creditos = q.fieldByName(QStringLiteral("Créditos")).asFloat();
        linhas.push_back(l);
    });
    return linhas;
}

// The data form.

namespace balancete_novo {

// Each x is the previous x plus its width plus 2: 212 + 105 + 2 = 319. There are no suffix
// columns; a balance and its nature are formatted into one text.
const std::vector<rp::TColunaDoLeiaute> kColunasNovo = {
    {"Conta", "frpCamposConta", "Conta", 0, 70, false},
    {"Descrição", "frpCamposa01_descta", "Descricao", 72, 138, false},
    {"Saldo", "frpCamposSaldo", "Saldo", 212, 105, true},
    {"Débitos", "frpCamposDbitos", "Debitos", 319, 85, true},
    {"Créditos", "frpCamposCrditos", "Creditos", 406, 85, true},
    {"Saldo Final", "frpCamposSaldoFinal", "SaldoFinal", 493, 105, true},
};

} // namespace balancete_novo

TBalanceteNovoVisualizacao::TBalanceteNovoVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("BalanceteNovoVisualizacao"));
    setWindowTitle(QString::fromUtf8("Balancete de verificação - Visualização"));
    Balancete.setLocal(true);
    // The fields are text because the values arrive formatted. Grupo has no column and is used
    // only as the page break's condition.
    for (const char *campo : {"Conta", "Grupo", "Descricao", "Saldo", "Debitos", "Creditos", "SaldoFinal"})
        Balancete.addField(QLatin1String(campo), db::FieldType::String, 120);
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Balancete);
    Relatorio.clearPages();
    report::Page &p = Relatorio.addPage();
    report::Band &quebra = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndQuebra"), QRectF(0, 40, 700, 14));
    quebra.setRepeatOnEveryPage(true);
    report::Band &dados = p.addBand(report::BandType::MasterData, QStringLiteral("Dados"), QRectF(0, 60, 700, 13));
    dados.setDataset(QStringLiteral("frpCampos"));
    rp::Colunas(&quebra, 0, dados, QStringLiteral("frpCampos"), balancete_novo::kColunasNovo);
    // the layout numbers its pages in its own footer, from the initial page
    report::Band &rodape = p.addBand(report::BandType::PageFooter, QStringLiteral("PageFooter1"), QRectF(0, 760, 700, 14));
    // MontarTitulo finds this memo and its band by name, so the names must agree in both places.
    rp::Coluna(rodape, QStringLiteral("memPagina"), 500, 0, 198, QStringLiteral("[['Página: ']+STR([PAGE#])]"), true);
}

void TBalanceteNovoVisualizacao::Preencher(const std::vector<TLinhaDoBalancete> &linhas, bool semSaldoInicial)
{
    db::Dataset &d = Balancete;
    // Both balances go through SaldoContabil with the account's nature, and the final one is
    // computed from the row even when the opening is left blank.
    PreencherContas(d, linhas, Mascara, Nivel, [&](const TLinhaDoBalancete &l) {
        // the code by the mask under "Conta" and the description in a column of its own, not twice
        d.fieldByName(QStringLiteral("Saldo")).setValue(semSaldoInicial ? QString() : rp::SaldoContabil(l.SaldoInicial, l.Natureza, true));
        d.fieldByName(QStringLiteral("Debitos")).setValue(rp::Valor(l.Debitos, true));
        d.fieldByName(QStringLiteral("Creditos")).setValue(rp::Valor(l.Creditos, true));
        d.fieldByName(QStringLiteral("SaldoFinal")).setValue(rp::SaldoContabil(l.SaldoFinal(), l.Natureza, true));
    });
}

// The options window.

TBalanceteNovo::TBalanceteNovo(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioContabil(dono, QStringLiteral("BalanceteNovo"), QString::fromUtf8("Balancete de verificação"), std::move(solicitante))
{
    // no partnership here
    lblSCP->setVisible(false);
    edtSCP->setVisible(false);
    // These pointers are unset until here; Opcoes and CriarTelaDeVisualizacao read the controls
    // through them.
    const TOpcoesDeBalanceteNaJanela opcoes = CriarOpcoesDeBalancete();
    edtNivel = opcoes.Nivel;
    cbxContasSoComSaldo = opcoes.SoComSaldo;
    cbxQuebra = opcoes.Quebra;
    cbxSaldo = opcoes.Saldo;
    Concluir();
}

TOpcoesDoBalancete TBalanceteNovo::Opcoes() const
{
    TOpcoesDoBalancete o = OpcoesContabeis();
    // The partnership field is hidden in this window, so whatever it holds must not reach the
    // calculation.
    o.SCP.reset();
    o.SoComSaldo = o.SoMovimento && cbxContasSoComSaldo->isChecked();
    o.SemSaldosAcumulados = cbxSaldo->isChecked();
    return o;
}

TVisualizacaoDeRelatorio *TBalanceteNovo::CriarTelaDeVisualizacao()
{
    const TOpcoesDoBalancete o = Opcoes();
    // Stored for AbrirDataSets, which must calculate with the same plan whose mask the window gets
    // below.
    periodo_ = PeriodoContabil(o.Inicio, o.Fim);
    ValidarNivelDeDetalhamento(edtNivel->value(), int(LargurasDosNiveis(periodo_.Mascara).size()));
    auto *v = new TBalanceteNovoVisualizacao(ui::mainWindow());
    v->Nivel = edtNivel->value();
    v->Mascara = periodo_.Mascara;
    // a new page at each first-level account, by the width of the mask's first level
    if (report::Band *b = v->Relatorio.findBand(QStringLiteral("bndQuebra")); b && cbxQuebra->isChecked()) {
        // The band already repeats the titles; with a condition it also starts a group, and so a
        // page, whenever Grupo changes.
        b->setCondition(QStringLiteral("[frpCampos.\"Grupo\"]"));
        b->setStartNewPage(true);
    }
    return v;
}

void TBalanceteNovo::AbrirDataSets()
{
    auto *tela = qobject_cast<TBalanceteNovoVisualizacao *>(ObterTelaDeVisualizacao());
    // Without this report's own window or the data module there is nowhere to write or read, so
    // nothing is calculated.
    if (!tela || !ModuloDados)
        return;
    tela->Preencher(CalcularBalanceteNovo(ModuloDados->Empresa, periodo_, Opcoes()), cbxSaldo->isChecked());
}

void TBalanceteNovo::MontarTitulo()
{
    // a model without the footer keeps the title's number, from the initial page
    TRelatorioContabil::MontarTitulo();
    auto *tela = ObterTelaDeVisualizacao();
    if (!tela)
        return;
    // If several pages carry the footer, the last one found is used.
    report::Page *pagina = nullptr;
    for (const auto &p : tela->Relatorio.pages())
        if (p->findBand(QStringLiteral("PageFooter1")))
            pagina = p.get();
    auto *numero = dynamic_cast<report::Memo *>(tela->Relatorio.findObject(QStringLiteral("memPagina")));
    // Both the footer and its memo must exist before anything is hidden; otherwise the title's
    // page number would go with nothing in its place.
    if (!pagina || !numero)
        return;
    // the layout's footer numbers the pages, in place of the title's page number and its footer
    if (report::ReportObject *titulo = tela->Relatorio.findObject(QStringLiteral("ctdPagina")))
        titulo->setVisible(false);
    if (report::Band *b = pagina->findBand(QStringLiteral("bndPeDePagina")))
        pagina->removeBand(b);
    // PAGE# starts at 1, so the offset is the initial page less one: with an initial page of 5 the
    // first sheet prints 1 + 4 = 5.
    numero->setText(QStringLiteral("[['Página: ']+STR([PAGE#]+%1)]").arg(edtPaginaInicial->value() - 1));
}

void AbrirBalanceteNovo(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TBalanceteNovo(ui::mainWindow(), std::move(solicitante)));
}
