/*
 * Builds the ledger report in three stages: computing the accounts, flattening them into rows of
 * ready-made text, and laying out a page grouped by account. CalcularRazaoNovo takes the accounts
 * from CalcularRazao and pairs each with its parent, then Preencher turns them into rows of the
 * local dataset Razao, which the page's memos read. The form ties the stages together:
 * CriarTelaDeVisualizacao must run before AbrirDataSets, because it stores the period and gives
 * the view the mask its account codes are printed with.
 */
#include "Cb/relatorios/RazaoNovo.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Numeros.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/report/Run.h"
#include "platform/ui/MdiHost.h"

#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>
#include <cmath>
#include <memory>

namespace razao_novo {

// The sign is dropped, so -1234.5 gives "1.234,50"; where the side matters, the caller appends
// SufixoSaldoContabil.
QString Valor(double v, bool zeroEmBranco)
{
    // The tolerance catches the residue of sums in double: 0.1 + 0.2 - 0.3 is not exactly zero,
    // yet prints blank. A value such as 0.004 is above it and prints "0,00".
    if (zeroEmBranco && std::fabs(v) <= 0.0000004)
        return {};
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(std::fabs(v), 'f', 2);
}

// Campo("Conta") gives [Razao."Conta"], so the name inside must stay the one the dataset is
// registered under in the report.
QString Campo(const char *campo)
{
    return QStringLiteral("[Razao.\"") + QLatin1String(campo) + QStringLiteral("\"]");
}

} // namespace razao_novo

std::vector<TContaDoRazaoNovo> CalcularRazaoNovo(db::Connection &conexao, const TPeriodoContabil &periodo, const TOpcoesContabeis &opcoes)
{
    // Work on a copy, since the caller's options are const and must keep their own partnership.
    TOpcoesContabeis o = opcoes;
    o.SCP.reset();  // this ledger offers no partnership
    std::vector<TContaDoRazao> contas = CalcularRazao(conexao, periodo, o);
    LerContasSuperiores(conexao, periodo.Plano, contas);
    std::vector<TContaDoRazaoNovo> r;
    r.reserve(contas.size());
    for (TContaDoRazao &c : contas) {
        TContaDoRazaoNovo n;
        // The parent's code and name are copied before c is moved into n.Conta; read after the
        // move, they could come out empty.
        n.ContaSuperior = c.ContaSuperior;
        n.DescricaoSuperior = c.DescricaoSuperior;
        n.Conta = std::move(c);
        r.push_back(std::move(n));
    }
    return r;
}

TRazaoNovoVisualizacao::TRazaoNovoVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    using razao_novo::Campo;
    setObjectName(QStringLiteral("RazaoNovoVisualizacao"));
    setWindowTitle(QString::fromUtf8("Razão"));
    Razao.setLocal(true);
    // Every field is text because Preencher formats the values beforehand. Account header, opening
    // and totals are repeated on each row, so the group's header and footer can print them from
    // whichever row is current.
    for (const char *campo : {"Conta", "Superior", "ContaDescricao", "SaldoInicial", "Lcto", "Data", "Historico", "ContraPartida", "Debito",
                              "Credito", "Saldo", "TotalDebitos", "TotalCreditos"})
        Razao.addField(QLatin1String(campo), db::FieldType::String, 300);
    // The name frpCampos is pointed at this dataset too, so expressions using either name read the
    // same rows.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Razao);
    Relatorio.addDataset(QStringLiteral("Razao"), Razao);
    Relatorio.clearPages();
    report::Page &p = Relatorio.addPage();
    report::Band &cab = p.addBand(report::BandType::GroupHeader, QStringLiteral("GroupHeader1"), QRectF(0, 40, 700, 56));
    // A new group starts when the printed account code changes, so an account's rows must stay
    // together, as Preencher appends them.
    cab.setCondition(Campo("Conta"));
    cab.addMemo(QStringLiteral("ghdSuperior"), QRectF(0, 0, 700, 12), Campo("Superior"));
    cab.addMemo(QStringLiteral("ghdConta"), QRectF(0, 14, 700, 12), Campo("ContaDescricao"));
    cab.addMemo(QStringLiteral("bndSaldoTitulo"), QRectF(0, 28, 200, 12), QStringLiteral("SALDO INICIAL"));
    cab.addMemo(QStringLiteral("bndSaldoValor"), QRectF(560, 28, 130, 12), Campo("SaldoInicial")).setAlignment(Qt::AlignRight | Qt::AlignTop);
    report::Band &det = p.addBand(report::BandType::MasterData, QStringLiteral("bndRazao"), QRectF(0, 100, 700, 13));
    det.setDataset(QStringLiteral("Razao"));
    // One table places both the column titles and the detail memos, which keeps them aligned. The
    // footer totals repeat the x and width of Débito (423, 65) and Crédito (490, 65) by hand, so a
    // change here must be made there as well.
    const struct {
        const char *titulo, *memo, *campo;
        double x, largura;
        bool direita;
    } colunas[] = {
        {"Lcto", "mdtLcto", "Lcto", 0, 40, true},
        {"Data", "mdtData", "Data", 42, 55, false},
        {"Histórico", "mdtHistorico", "Historico", 99, 250, false},
        {"Contra Partida", "mdtContraPartida", "ContraPartida", 351, 70, false},
        {"Débito", "mdtDebito", "Debito", 423, 65, true},
        {"Crédito", "mdtCredito", "Credito", 490, 65, true},
        {"Saldo", "mdtSaldo", "Saldo", 557, 133, true},
    };
    for (const auto &c : colunas) {
        // The title's name swaps the prefix: "mdtLcto" loses its first three letters and becomes
        // "ghdLcto".
        cab.addMemo(QStringLiteral("ghd") + QLatin1String(c.memo).mid(3), QRectF(c.x, 42, c.largura, 12), QString::fromUtf8(c.titulo))
            .setAlignment(c.direita ? Qt::AlignRight | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
        det.addMemo(QLatin1String(c.memo), QRectF(c.x, 0, c.largura, 12), Campo(c.campo))
            .setAlignment(c.direita ? Qt::AlignRight | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
    }
    // an account with no lines prints its header and opening only: no empty line, no totals
    auto comLinhas = std::make_shared<bool>(false);
    // The flag is shared because the hook outlives this constructor. The previous hook is captured
    // before being replaced and still runs first.
    Relatorio.hooks().beforeBand = [comLinhas, antes = Relatorio.hooks().beforeBand](report::Run &r, report::Band &b, bool &imprimir) {
        if (antes)
            antes(r, b, imprimir);
        // The detail band comes before its group's footer, so the flag set here tells the footer
        // whether the account just printed had lines.
        if (b.name() == u"bndRazao") {
            *comLinhas = !r.evaluate(Campo("Lcto")).toString().isEmpty();
            // Combining with the incoming value keeps a refusal already made by the earlier hook.
            imprimir = imprimir && *comLinhas;
        } else if (b.name() == u"Footer1" && !*comLinhas) {
            imprimir = false;
        }
    };
    report::Band &rodape = p.addBand(report::BandType::GroupFooter, QStringLiteral("Footer1"), QRectF(0, 118, 700, 16));
    rodape.addMemo(QStringLiteral("ftrDebitos"), QRectF(423, 2, 65, 12), Campo("TotalDebitos")).setAlignment(Qt::AlignRight | Qt::AlignTop);
    rodape.addMemo(QStringLiteral("ftrCreditos"), QRectF(490, 2, 65, 12), Campo("TotalCreditos")).setAlignment(Qt::AlignRight | Qt::AlignTop);
}

void TRazaoNovoVisualizacao::Preencher(const std::vector<TContaDoRazaoNovo> &contas)
{
    db::Dataset &d = Razao;
    d.close();
    d.open();
    for (const TContaDoRazaoNovo &n : contas) {
        const TContaDoRazao &c = n.Conta;
        const QString codigo = CodigoImpresso(Mascara, c.Conta);
        const QString superior = n.ContaSuperior.isEmpty() ? QString() : CodigoImpresso(Mascara, n.ContaSuperior) + u' ' + n.DescricaoSuperior;
        // Any nature other than "D", even an empty one, is printed as Credora.
        const QString cabecalho = codigo + u' ' + c.Descricao + (c.Natureza == u"D" ? QStringLiteral(" ( Devedora )") : QStringLiteral(" ( Credora )"));
        const QString abertura = razao_novo::Valor(c.SaldoInicial, true);
        // Appends one row for the current account; a null line leaves the entry's fields unset,
        // and the empty Lcto is what the beforeBand hook tests to suppress the detail and the
        // totals.
        const auto linha = [&](const TLinhaDoRazao *l) {
            d.append();
            d.fieldByName(QStringLiteral("Conta")).setValue(codigo);
            d.fieldByName(QStringLiteral("Superior")).setValue(superior);
            d.fieldByName(QStringLiteral("ContaDescricao")).setValue(cabecalho);
            // A zero opening stays wholly blank, without a lone suffix after it.
            d.fieldByName(QStringLiteral("SaldoInicial")).setValue(abertura.isEmpty() ? QString() : abertura + u' ' + SufixoSaldoContabil(c.SaldoInicial, c.Natureza));
            d.fieldByName(QStringLiteral("TotalDebitos")).setValue(razao_novo::Valor(c.Debitos, false));
            d.fieldByName(QStringLiteral("TotalCreditos")).setValue(razao_novo::Valor(c.Creditos, false));
            if (l) {
                d.fieldByName(QStringLiteral("Lcto")).setValue(QString::number(l->Lancamento));
                d.fieldByName(QStringLiteral("Data")).setValue(l->Data.toString(QStringLiteral("dd/MM/yyyy")));
                d.fieldByName(QStringLiteral("Historico")).setValue(l->Historico);
                d.fieldByName(QStringLiteral("ContraPartida")).setValue(l->ContraPartida.isEmpty() ? QString() : CodigoImpresso(Mascara, l->ContraPartida));
                // Lado decides the column: a "D" line of 100 fills Debito with "100,00", while
                // Credito() returns 0 and prints blank.
                d.fieldByName(QStringLiteral("Debito")).setValue(razao_novo::Valor(l->Debito(), true));
                d.fieldByName(QStringLiteral("Credito")).setValue(razao_novo::Valor(l->Credito(), true));
                // Unlike the opening, a running balance of zero is printed, as "0,00" and its
                // suffix.
                d.fieldByName(QStringLiteral("Saldo")).setValue(razao_novo::Valor(l->Saldo, false) + u' ' + SufixoSaldoContabil(l->Saldo, c.Natureza));
            }
            d.post();
        };
        // an account without lines prints its header and opening only
        if (c.Linhas.empty())
            linha(nullptr);
        for (const TLinhaDoRazao &l : c.Linhas)
            linha(&l);
    }
    // Appending leaves the cursor on the last row, so go back to the first.
    d.first();
}

TRazaoNovo::TRazaoNovo(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioContabil(dono, QStringLiteral("RazaoNovo"), QString::fromUtf8("Razão"), std::move(solicitante))
{
    Concluir();
    // The partnership is not offered on screen, in step with CalcularRazaoNovo, which discards it
    // from the options.
    lblSCP->hide();
    edtSCP->hide();
}

TVisualizacaoDeRelatorio *TRazaoNovo::CriarTelaDeVisualizacao()
{
    const TOpcoesContabeis o = OpcoesContabeis();
    // Kept in the form because AbrirDataSets calculates with this same period, whose mask the view
    // receives below.
    periodo_ = PeriodoContabil(o.Inicio, o.Fim);
    auto *v = new TRazaoNovoVisualizacao(ui::mainWindow());
    v->Mascara = periodo_.Mascara;
    v->PaginaInicial = edtPaginaInicial->value();
    return v;
}

void TRazaoNovo::AbrirDataSets()
{
    // With a view of another type, or without the data module, nothing is filled in.
    auto *tela = qobject_cast<TRazaoNovoVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela || !ModuloDados)
        return;
    tela->Preencher(CalcularRazaoNovo(ModuloDados->Empresa, periodo_, OpcoesContabeis()));
}

void TRazaoNovo::MontarTitulo()
{
    // The base title goes first so that the page text set afterwards prevails. The offset is the
    // chosen page minus one: starting at 5 gives [PAGE#]+4, and the first sheet reads "Página: 5".
    TRelatorioFrp::MontarTitulo();
    // "Página: n" from the page chosen
    if (auto *m = dynamic_cast<report::Memo *>(ObterObjetoDoRelatorio(QStringLiteral("ctdPagina"), {}, false)))
        m->setText(QStringLiteral("[['Página: ']+STR([PAGE#]+%1)]").arg(edtPaginaInicial->value() - 1));
}

void AbrirRazaoNovo(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRazaoNovo(ui::mainWindow(), std::move(solicitante)));
}
