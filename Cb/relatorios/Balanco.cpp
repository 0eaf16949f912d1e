/*
 * Produces a balance sheet as of one date by treating it as the closing balance of a period that
 * ends on that day. PeriodoDoBalanco turns the date into a period with its plan and mask,
 * CalcularBalanco reads the analytic accounts for that period and adds up their synthetic parents,
 * and the visualisation formats the rows into a local dataset that feeds the printed bands. The
 * options form drives this: CriarTelaDeVisualizacao validates the date and level and sets mask,
 * level and page break on the screen, and AbrirDataSets then computes and fills the rows. Mask and
 * level must therefore be set before Preencher runs.
 */
#include "Cb/relatorios/Balanco.h"

#include "Cb/PlanoDeContas.h"
#include "Cb/relatorios/Balancete.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <algorithm>
#include <cmath>

// Builds the period whose closing balance is the sheet for `data`, or throws EErro if the date is
// missing or precedes the balance date. For 31/12/2023 the balance date, plan and mask are looked
// up for 01/01/2024, while the period itself still ends on 31/12/2023.
TPeriodoContabil PeriodoDoBalanco(const QDate &data)
{
    if (!data.isValid())
        throw EErro(QStringLiteral("Data deve ser informada"));
    // the balance at a day's close is the next day's opening balance: that day's plan
    const QDate seguinte = data.addDays(1);
    TPeriodoContabil p;
    p.DataDoSaldo = ObterDataSaldoPlano(seguinte);
    // The validity test has to stand on its own: a null QDate sorts before valid ones, so the
    // comparison alone would let a missing balance date through. A date equal to the balance date
    // is accepted.
    if (!p.DataDoSaldo.isValid() || data < p.DataDoSaldo)
        throw EErro(QString::fromUtf8("Data deve ser maior ou igual a data de fechamento dos saldos contábeis que é ")
                    + (p.DataDoSaldo.isValid() ? p.DataDoSaldo.toString(QStringLiteral("dd/MM/yyyy")) : QString()));
    p.Plano = ObterNumeroPlano(seguinte);
    p.Mascara = ObterMascaraPlano(seguinte);
    // Takes no argument and works from what p holds, so it stays after the assignments above.
    p.Inicio = p.PrimeiroDiaDeMovimento();
    p.Fim = data;
    return p;
}

// Returns analytic and synthetic accounts together in code order, with signed balances. An
// unacceptable date throws from PeriodoDoBalanco before anything is queried.
std::vector<TLinhaDoBalanco> CalcularBalanco(db::Connection &conexao, const TOpcoesDoBalanco &opcoes)
{
    const TPeriodoContabil periodo = PeriodoDoBalanco(opcoes.Data);
    TOpcoesContabeis o;
    o.Inicio = periodo.Inicio;
    o.Fim = periodo.Fim;
    o.Filial = opcoes.Filial;
    o.Cadastro = opcoes.Cadastro;
    o.Filtro = opcoes.Filtro;
    const QList<int> larguras = LargurasDosNiveis(periodo.Mascara);
    std::vector<TLinhaDoBalanco> analiticas;
    // the period from the first day of movement to the day: its closing balance is the day's
    for (const TLinhaDoBalancete &l : ContasAnaliticasDoPeriodo(conexao, periodo, o))
        analiticas.push_back({l.Conta, l.Descricao, l.Natureza, false, l.SaldoFinal(), l.Nivel});
    // The result starts as a copy, and the sums below keep reading `analiticas`. Summing over
    // `linhas` instead would count amounts again through the synthetic rows already appended.
    std::vector<TLinhaDoBalanco> linhas = analiticas;
    db::Dataset q(QStringLiteral("Sinteticas"));
    q.setConnection(&conexao);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(QStringLiteral("select A01_CODCTA, A01_DESCTA, A01_NATCTA from LCBA1 where NUMPLC = :NUMPLC and A01_TIPCTA = 'S'"));
    // Ties the synthetic accounts to the plan chosen for the period, so their codes match the mask
    // used for the levels.
    q.paramByName(QStringLiteral("NUMPLC")).setValue(periodo.Plano);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        TLinhaDoBalanco s{q.field(0).asString().trimmed(), q.field(1).asString().trimmed(), q.field(2).asString().trimmed(), true, 0, 0};
        // Tells a synthetic account with no analytic account under it, which is left out, from one
        // whose accounts merely add up to zero, which is kept at this stage.
        bool tem = false;
        for (const TLinhaDoBalanco &a : analiticas)
            if (a.Conta.startsWith(s.Conta)) {
                tem = true;
                // Membership is by code prefix: with 1101 at 300 and 1102 at -50, synthetic 11
                // gets 250, and synthetic 1 gets the same 250 directly from the analytic rows, not
                // through 11.
                s.Saldo += a.Saldo;
            }
        s.Nivel = NivelDoCodigo(larguras, s.Conta);
        if (tem)
            linhas.push_back(s);
    }
    q.close();
    // Runs after the totals, so each row is judged by its own balance: accounts of 100 and -100
    // stay while a parent holding just those two goes. The tolerance absorbs floating-point
    // residue, such as the tiny remainder of 0.1 + 0.2 - 0.3, yet keeps a balance of one cent.
    if (opcoes.SoComSaldo)
        std::erase_if(linhas, [](const TLinhaDoBalanco &l) { return std::abs(l.Saldo) <= 0.0000004; });
    // A code sorts before any longer code that begins with it, so 1, 11, 1101 come out in that
    // order and a synthetic account precedes its children, although it was appended after them.
    std::sort(linhas.begin(), linhas.end(), [](const TLinhaDoBalanco &a, const TLinhaDoBalanco &b) { return a.Conta < b.Conta; });
    return linhas;
}

namespace balanco {

// Drops the sign: -1234.5 becomes "1.234,50". The side of the balance is printed apart, in
// NatSaldo. The locale is fixed, so the figures don't vary with the machine's settings.
QString ValorDoBalanco(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(std::fabs(v), 'f', 2);
}

} // namespace balanco

using namespace balanco;

// Lays out the report in code: a local dataset of text fields, one heading band and one detail
// band. Amounts are stored already formatted, which is why Saldo is a string too.
TBalancoVisualizacao::TBalancoVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("BalancoVisualizacao"));
    setWindowTitle(QString::fromUtf8("Balanço patrimonial"));
    Balanco.setLocal(true);
    for (const char *campo : {"Conta", "Grupo", "Descricao", "Saldo", "NatSaldo"})
        Balanco.addField(QLatin1String(campo), db::FieldType::String, 100);
    // The name is freed first and then given to the sheet's own rows. The same dataset is also
    // registered as Balanco, the name that the detail band and the memo expressions use.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Balanco);
    Relatorio.addDataset(QStringLiteral("Balanco"), Balanco);
    Relatorio.clearPages();
    report::Page &p = Relatorio.addPage();
    // No group condition is set here, only the repeated heading. CriarTelaDeVisualizacao finds
    // this band by its name and turns it into a page break by group when asked to.
    report::Band &cab = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndHeader"), QRectF(0, 40, 700, 14));
    cab.setRepeatOnEveryPage(true);
    report::Band &det = p.addBand(report::BandType::MasterData, QStringLiteral("bndMaster"), QRectF(0, 60, 700, 13));
    det.setDataset(QStringLiteral("Balanco"));
    // One entry per printed column. A null memoTitulo means no heading, as for the balance's
    // suffix, which sits just right of the amount. Grupo has no column because it serves the page
    // break.
    const struct {
        const char *titulo, *memoTitulo, *memo, *campo;
        double x, largura;
        bool direita;
    } colunas[] = {
        {"Conta", "mhdConta", "mdtConta", "Conta", 0, 80, false},
        {"Descrição", "mhdDescricao", "mdtDescricao", "Descricao", 82, 300, false},
        {"Saldo", "mhdSaldo", "mdtSaldo", "Saldo", 384, 100, true},
        {"", nullptr, "mdtNatSaldo", "NatSaldo", 486, 20, false},
    };
    for (const auto &c : colunas) {
        if (c.memoTitulo) {
            report::Memo &t = cab.addMemo(QLatin1String(c.memoTitulo), QRectF(c.x, 0, c.largura, 12), QString::fromUtf8(c.titulo));
            if (c.direita)
                t.setAlignment(Qt::AlignRight | Qt::AlignTop);
        }
        report::Memo &m = det.addMemo(QLatin1String(c.memo), QRectF(c.x, 0, c.largura, 12),
                                      QStringLiteral("[Balanco.\"") + QLatin1String(c.campo) + QStringLiteral("\"]"));
        if (c.direita)
            m.setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
}

// Hands the rows to PreencherContas with the mask and level held by this screen, and adds the two
// fields particular to the balance sheet. The suffix is derived from the signed balance together
// with the account's nature, so it needs l.Saldo before the sign is dropped.
void TBalancoVisualizacao::Preencher(const std::vector<TLinhaDoBalanco> &linhas)
{
    db::Dataset &d = Balanco;
    PreencherContas(d, linhas, Mascara, Nivel, [&](const TLinhaDoBalanco &l) {
        d.fieldByName(QStringLiteral("Saldo")).setValue(ValorDoBalanco(l.Saldo));
        d.fieldByName(QStringLiteral("NatSaldo")).setValue(SufixoSaldoContabil(l.Saldo, l.Natureza));
    });
}

// Builds the options panel, hides the codes the company doesn't use, registers the values to
// remember and restores them last, so that remembered values replace the defaults set here.
TBalanco::TBalanco(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("Balanco"));
    setWindowTitle(QString::fromUtf8("Balanço patrimonial"));
    auto *painel = new QWidget(pgnOpcoes);
    painel->setObjectName(QStringLiteral("pnlOpcoesDoBalanco"));
    auto *grade = new QGridLayout(painel);
    const auto rotulo = [&](const QString &texto, QWidget *campo, int linha, int coluna) {
        auto *l = new QLabel(texto, painel);
        l->setBuddy(campo);
        grade->addWidget(l, linha, coluna);
        grade->addWidget(campo, linha, coluna + 1);
        return l;
    };
    edtData = new TCampoDeData(painel);
    edtData->setObjectName(QStringLiteral("edtData"));
    // the last day of the server's month, proposed at every opening and not kept
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    // Going through the first of the month gives the right end for any length: 10/02/2024 becomes
    // 01/02, then 01/03, then 29/02.
    edtData->setDate(QDate(hoje.year(), hoje.month(), 1).addMonths(1).addDays(-1));
    rotulo(QStringLiteral("Data:"), edtData, 0, 0);
    edtPaginaInicial = new QSpinBox(painel);
    edtPaginaInicial->setObjectName(QStringLiteral("edtPaginaInicial"));
    edtPaginaInicial->setRange(1, 999999);
    rotulo(QString::fromUtf8("Página inicial:"), edtPaginaInicial, 1, 0);
    edtNivel = new QSpinBox(painel);
    edtNivel->setObjectName(QStringLiteral("edtNivel"));
    // Wider than a real mask on purpose of the control alone; the actual limit depends on the
    // chosen date's plan and is checked in CriarTelaDeVisualizacao.
    edtNivel->setRange(1, 999);
    // the mask's depth, not a level no mask has: the first run prints every level
    edtNivel->setValue(std::max(1, int(LargurasDosNiveis(ObterMascaraPlano(hoje)).size())));
    rotulo(QString::fromUtf8("Nível de detalhamento:"), edtNivel, 1, 2);
    // each code in a box with its lookup by name beside it
    const auto codigo = [&](const QString &nome, const QString &pesquisa, TListaDaPesquisa lista, TDBEdicaoPesquisa *&cbx) {
        auto *caixa = new QWidget(painel);
        auto *h = new QHBoxLayout(caixa);
        h->setContentsMargins(0, 0, 0, 0);
        auto *e = new TEdicao(caixa);
        e->setObjectName(nome);
        h->addWidget(e);
        cbx = PesquisaDoCodigo(e, pesquisa, lista);
        return std::pair{e, caixa};
    };
    const auto [filial, caixaDaFilial] = codigo(QStringLiteral("edtFilial"), QStringLiteral("cbxFilial"), TListaDaPesquisa::Filial, cbxFilial);
    const auto [numcad, caixaDoCadastro] = codigo(QStringLiteral("edtNumcad"), QStringLiteral("cbxNumcad"), TListaDaPesquisa::Cadastro, cbxNumcad);
    edtFilial = filial;
    edtNumcad = numcad;
    QLabel *lblFilial = rotulo(QStringLiteral("Filial"), caixaDaFilial, 2, 0);
    QLabel *lblNumcad = rotulo(QStringLiteral("Cadastro"), caixaDoCadastro, 2, 2);
    // rotulo made the surrounding box the buddy; this points the label at the edit field itself.
    lblFilial->setBuddy(edtFilial);
    lblNumcad->setBuddy(edtNumcad);
    cbxQuebra = new QCheckBox(QString::fromUtf8("Quebrar páginas para contas de nível 1"), painel);
    cbxQuebra->setObjectName(QStringLiteral("cbxQuebra"));
    grade->addWidget(cbxQuebra, 3, 0, 1, 4);
    cbxSoMovimento = new QCheckBox(QString::fromUtf8("Imprimir só contas com saldo"), painel);
    cbxSoMovimento->setObjectName(QStringLiteral("cbxSoMovimento"));
    grade->addWidget(cbxSoMovimento, 4, 0, 1, 4);
    if (pgnOpcoes->layout())
        pgnOpcoes->layout()->addWidget(painel);
    if (ModuloDados) {
        // True when the company parameter holds S in either case, ignoring blanks around it. A
        // parameter that doesn't exist counts as no. The dataset is opened on first need.
        const auto usa = [](const char *p) {
            db::Dataset &parametros = ModuloDados->ParametrosEmpresa;
            if (!parametros.isActive())
                parametros.open();
            const db::Field *f = parametros.findField(QLatin1String(p));
            return f && f->asString().trimmed().compare(u"S", Qt::CaseInsensitive) == 0;
        };
        lblFilial->setVisible(usa("UsarFilialNaCtb"));
        edtFilial->setVisible(usa("UsarFilialNaCtb"));
        lblNumcad->setVisible(usa("UsarCadastroNaCtb"));
        edtNumcad->setVisible(usa("UsarCadastroNaCtb"));
        ModuloDados->LigarDataSet(Campos);
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setLockType(db::LockType::ReadOnly);
        // The condition is never true, so this fetches no rows and just describes the account
        // column. The sheet's figures come from CalcularBalanco.
        Campos.setSql(QStringLiteral("select a01_codcta from LCBA1 where 1 = 0"));
        Campos.open();
    }
    // The keys are built from the object names, so renaming a control loses its remembered value.
    // The lambdas copy the pointer because the loop variable is gone when they run.
    for (QLineEdit *e : {edtFilial, edtNumcad})
        Memoria.addText(e->objectName() + QStringLiteral(".Text"), [e] { return e->text(); }, [e](const QString &v) { e->setText(v); });
    for (QSpinBox *s : {edtPaginaInicial, edtNivel})
        Memoria.addInteger(s->objectName() + QStringLiteral(".Value"), [s] { return s->value(); }, [s](int v) { s->setValue(v); });
    Memoria.addBoolean(QStringLiteral("cbxQuebra.Checked"), [this] { return cbxQuebra->isChecked(); }, [this](bool v) { cbxQuebra->setChecked(v); });
    Inicializar();
    TInfoCampoFiltro conta;
    conta.Nome = QStringLiteral("Conta");
    conta.NomeCompleto = QStringLiteral("A01_CODCTA");
    conta.TipoDado = db::FieldType::String;
    conta.Tamanho = 31;
    // Assigned after Inicializar, so the filter offers the account code alone whatever the list
    // held before.
    CamposDoFiltro = {conta};
    RestaurarMemorias();
}

// Collects the form's state for CalcularBalanco. Level, page break and first page are absent
// because they affect the printing, not the figures.
TOpcoesDoBalanco TBalanco::Opcoes() const
{
    TOpcoesDoBalanco o;
    o.Data = edtData->date();
    // A hidden field may still hold remembered text, which must not restrict the sheet. isHidden
    // reports the field's own state, whereas isVisible would also be false while its window isn't
    // shown.
    if (!edtFilial->isHidden())
        o.Filial = edtFilial->text().trimmed();
    // Empty or non-numeric text converts to 0.
    if (!edtNumcad->isHidden())
        o.Cadastro = edtNumcad->text().trimmed().toInt();
    o.SoComSaldo = cbxSoMovimento->isChecked();
    const QString filtro = memFiltro->toPlainText();
    // The filter box can hold a sentence saying that no filter is defined. It is recognised by its
    // opening words and kept out of Filtro, where it would be taken for a condition.
    if (!cbxIgnorarFiltro->isChecked() && !filtro.trimmed().startsWith(QString::fromUtf8("Não há nenhum filtro definido")))
        o.Filtro = filtro.trimmed();
    return o;
}

// Validates before creating the window, so a bad date or level throws without leaving a screen
// behind. The level is measured against the mask for the chosen date, which may differ from
// today's used for the default.
TVisualizacaoDeRelatorio *TBalanco::CriarTelaDeVisualizacao()
{
    const TPeriodoContabil periodo = PeriodoDoBalanco(edtData->date());
    ValidarNivelDeDetalhamento(edtNivel->value(), int(LargurasDosNiveis(periodo.Mascara).size()));
    auto *v = new TBalancoVisualizacao(ui::mainWindow());
    v->Nivel = edtNivel->value();
    v->Mascara = periodo.Mascara;
    if (report::Band *b = v->Relatorio.findBand(QStringLiteral("bndHeader")); b && cbxQuebra->isChecked()) {
        // A change in Grupo now starts a new group, and with it a new page.
        b->setCondition(QStringLiteral("[Balanco.\"Grupo\"]"));
        b->setStartNewPage(true);
    }
    v->Relatorio.variables().setValue(QStringLiteral("Data"), edtData->date());
    return v;
}

// Does nothing if the screen is of another type or there is no data module. The options are read
// afresh here.
void TBalanco::AbrirDataSets()
{
    auto *tela = qobject_cast<TBalancoVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela || !ModuloDados)
        return;
    tela->Preencher(CalcularBalanco(ModuloDados->Empresa, Opcoes()));
}

// Codes that are hidden or blank get no line, matching what Opcoes passes on. The date follows the
// default locale, unlike the amounts.
QString TBalanco::DescricaoDasOpcoes()
{
    QStringList linhas;
    if (!edtFilial->isHidden() && !edtFilial->text().trimmed().isEmpty())
        linhas << QStringLiteral("Filial: ") + CodigoENome(cbxFilial, edtFilial->text());
    if (!edtNumcad->isHidden() && !edtNumcad->text().trimmed().isEmpty())
        linhas << QStringLiteral("Cadastro: ") + CodigoENome(cbxNumcad, edtNumcad->text());
    linhas << QStringLiteral("Data: ") + QLocale().toString(edtData->date(), QLocale::ShortFormat);
    return linhas.join(u'\n');
}

// The base title is built first, then the page memo is overwritten if the report has one. With a
// first page of 5 the expression adds 4 to PAGE#, so the first sheet is numbered 5; with 1 it adds
// 0.
void TBalanco::MontarTitulo()
{
    TRelatorioFrp::MontarTitulo();
    if (auto *m = dynamic_cast<report::Memo *>(ObterObjetoDoRelatorio(QStringLiteral("ctdPagina"), {}, false)))
        m->setText(QStringLiteral("[['Página ']+STR([PAGE#]+%1)]").arg(edtPaginaInicial->value() - 1));
}

// Ownership of the requester moves into the form, so the caller no longer holds it afterwards.
void AbrirBalanco(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TBalanco(ui::mainWindow(), std::move(solicitante)));
}
