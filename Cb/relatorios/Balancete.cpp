/*
 * Builds the trial balance in two SQL steps and shows it in a report window. ComandoDaTabela
 * writes a select-into that puts each selected analytic account, with its opening balance, debits
 * and credits, in a temporary table; ConsultaDoRelatorio reads that table back, adding synthetic
 * totals when asked. Calcular runs both on the same connection and lets TTabelaDoBalancete drop
 * the table. In the window, CriarTelaDeVisualizacao must run before AbrirDataSets, because it
 * stores the period that the calculation uses.
 */
#include "Cb/relatorios/Balancete.h"

#include "Cb/PlanoDeContas.h"
#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/forms/controles/CampoDeData.h"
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
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <atomic>
#include <cmath>

namespace balancete {

// Figures as the accountant reads them, whatever the workstation's locale.
QString Valor(double v)
{
    // The sign is dropped here: -1234.5 becomes "1.234,50". For balances the side is told by the
    // separate suffix column, which gets the signed value.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(std::fabs(v), 'f', 2);
}

TGanchoDaTabelaDeTrabalho &Gancho()
{
    // A function-local static is built on the first call, so the hook can be set from any point of
    // the program's start without depending on initialisation order.
    static TGanchoDaTabelaDeTrabalho gancho;
    return gancho;
}

// The lines of one account of the plan, with the run's optional conditions.
const char *const kLinhasDaConta =
    "from LCBA2 l inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT\n"
    "    where l.NUMPLC = a.NUMPLC and l.A02_CODCTA = a.A01_CODCTA";

// A statement and the values of its parameters travel together, because the options decide which
// conditions, and so which parameters, the text holds.
struct TComando {
    QString sql;
    QVariantMap valores;
};

// The options' conditions of one place of the statement.
QString Condicoes(const TOpcoesDoBalancete &o, TLugarDaLeitura lugar, QVariantMap &valores)
{
    // The aliases must stay those of kLinhasDaConta, l for the line and h for its header. The map
    // is shared by the whole statement, so the conditions' values lie beside the dates.
    return CondicoesDaLinha(o, valores, QStringLiteral("l"), QStringLiteral("h"), lugar);
}

// Each column is a subselect correlated to the account `a`, so an account without lines still gets
// its row. With `somasDoPeriodo` false the two period sums become constants and the lines of the
// period are not summed.
TComando ComandoDaTabela(const TPeriodoContabil &p, const TOpcoesDoBalancete &o, const QString &tabela, bool somasDoPeriodo)
{
    TComando k;
    const auto dia = [](const QDate &d) { return QDateTime(d, QTime(0, 0)); };
    // The period is half-open: for 1 to 31 January, DiaSeguinte is 1 February, so an entry of 31
    // January at 18:00 is inside `h.Data < :DiaSeguinte`. Some options leave a few of these names
    // out of the SQL; Vincular passes over those.
    k.valores = {{QStringLiteral("NUMPLC"), p.Plano},
                 {QStringLiteral("DataIni"), dia(p.Inicio)},
                 {QStringLiteral("DataFim"), dia(p.Fim)},
                 {QStringLiteral("DataMov"), dia(p.PrimeiroDiaDeMovimento())},
                 {QStringLiteral("DataAnterior"), dia(p.VesperaDoInicio())},
                 {QStringLiteral("DiaSeguinte"), dia(p.Fim.addDays(1))}};
    // Opening, period sums and movement test each ask for their own conditions, since an option
    // may apply in one place and not in another.
    const QString cond = Condicoes(o, TLugarDaLeitura::Abertura, k.valores);
    const QString condDoPeriodo = Condicoes(o, TLugarDaLeitura::Lancamentos, k.valores);
    const QString linhas = QString::fromLatin1(kLinhasDaConta);
    // bounds the date's index can seek, not a function of every line's date: whole days, any time of day
    const QString periodo = QStringLiteral(" and h.Data >= :DataIni and h.Data < :DiaSeguinte");
    // SemSaldosAcumulados wins over the other two choices. Debits add and credits subtract: a
    // stored opening of 500, then debits of 200 and credits of 50 before the start, gives 650. The
    // strict `< :DataIni` matches the `>= :DataIni` of the period, so an entry on the first day
    // counts in the period and not in the opening too.
    const QString saldo =
        o.SemSaldosAcumulados
            ? QStringLiteral("0")
        : o.AberturaPelasLinhas
            // every line of the plan before the start under the conditions, the balance-date
            // transfer lines among them, and no stored opening
            ? QStringLiteral("coalesce((select sum(case l.A02_D_C when 'D' then l.A02_VALOR when 'C' then -l.A02_VALOR else 0 end)\n    ") + linhas +
                  QStringLiteral(" and h.Data < :DataIni") + cond + QStringLiteral("), 0)")
            // the lines before the start are sought account by account only when an entry lies
            // between the plan's first day and the start (asked once): a year's report on a plan
            // of that year, or on one whose earlier months hold no entry, reads no line twice
            : (TemLugar(o, TLugarDaLeitura::Abertura, TConteudoDoLugar::SaldoGuardado) ? QStringLiteral("coalesce(a.A01_SDOINI, 0) + ") : QString())
                  + QStringLiteral("case when exists (select 1 from LCBA2Hdr x where x.Data >= :DataMov and x.Data < :DataIni)\n"
                             "  then coalesce((select sum(case l.A02_D_C when 'D' then l.A02_VALOR when 'C' then -l.A02_VALOR else 0 end)\n    ")
                  + linhas + QStringLiteral(" and h.Data >= :DataMov and h.Data < :DataIni") + cond
                  + QStringLiteral("), 0) else 0 end");
    // The sum has no coalesce here, so an account without lines on this side holds null in the
    // work table; ConsultaDoRelatorio turns it into 0.
    const auto lado = [&](const char *dc) {
        if (!somasDoPeriodo)
            return QStringLiteral("0");
        return QStringLiteral("(select sum(l.A02_VALOR) ") + linhas + QStringLiteral(" and l.A02_D_C = '") + QLatin1String(dc) + u'\''
               + periodo + condDoPeriodo + u')';
    };
    const QString filtro =
        TemLugar(o, TLugarDaLeitura::Contas, TConteudoDoLugar::Filtro) ? CondicaoDoFiltro(o, QStringLiteral("a.A01_CODCTA"), k.valores) : QString();
    // Without SoMovimento the filter alone narrows the accounts, and one with no movement stays in
    // the table.
    QString selecao = filtro;
    if (o.SoMovimento) {
        const QString condDoTeste = Condicoes(o, TLugarDaLeitura::Movimento, k.valores);
        selecao = QStringLiteral(" and (((select count(*) ") + linhas + periodo + condDoTeste + QStringLiteral(") > 0") + filtro + u')';
        // The balance test sits inside the movement branch because it only widens that choice: an
        // account without lines in the period enters if its balance on the day before the start is
        // not zero. The outer parentheses keep the `or` from escaping the plan and account-type
        // conditions.
        if (o.SoComSaldo)
            // the date cast, or PostgreSQL takes the text overload
            selecao += QStringLiteral(" or dbo.FSaldoContaContabil(a.A01_CODCTA, cast(:DataAnterior as datetime)) <> 0");
        selecao += u')';
    }
    // The bracketed aliases become the temporary table's column names, and ConsultaDoRelatorio
    // reads them by exactly these names. Only type 'A' accounts are stored; synthetic ones are
    // derived later.
    k.sql = QStringLiteral("select a.A01_CODCTA as Conta, a.A01_DESCTA as [Descrição], a.A01_NATCTA as Natureza,\n  ") + saldo
            + QStringLiteral(" as [Saldo inicial],\n  ") + lado("D") + QStringLiteral(" as [Débitos],\n  ") + lado("C")
            + QStringLiteral(" as [Créditos]\ninto ") + tabela + QStringLiteral("\nfrom LCBA1 a\nwhere a.NUMPLC = :NUMPLC and a.A01_TIPCTA = 'A'")
            + selecao;
    return k;
}

// The full form finds the children of a synthetic account by code prefix: "11" sums the rows of
// "1101" and "1102". rtrim takes off padding, which would otherwise count in the prefix length.
QString ConsultaDoRelatorio(const QString &tabela, bool soAnaliticas)
{
    if (soAnaliticas)
        return QStringLiteral("select Conta, [Descrição], Natureza, 0 as Sintetica, coalesce([Saldo inicial], 0) as [Saldo inicial], "
                              "coalesce([Débitos], 0) as [Débitos], coalesce([Créditos], 0) as [Créditos] from %1 order by Conta")
            .arg(tabela);
    // Each of the three values is tested by itself, so an opening of 100 cancelled by credits of
    // 100 still prints. The small threshold treats rounding residue as zero. The table name goes
    // into both %1 marks with one arg call.
    return QStringLiteral(
               "select Conta, [Descrição], Natureza, Sintetica, [Saldo inicial], [Débitos], [Créditos] from (\n"
               "  select s.A01_CODCTA as Conta, s.A01_DESCTA as [Descrição], s.A01_NATCTA as Natureza, 1 as Sintetica,\n"
               "    sum(coalesce(t.[Saldo inicial], 0)) as [Saldo inicial], sum(coalesce(t.[Débitos], 0)) as [Débitos],\n"
               "    sum(coalesce(t.[Créditos], 0)) as [Créditos]\n"
               "  from LCBA1 s inner join %1 t on left(t.Conta, len(rtrim(s.A01_CODCTA))) = rtrim(s.A01_CODCTA)\n"
               "  where s.NUMPLC = :NUMPLC and s.A01_TIPCTA = 'S'\n"
               "  group by s.A01_CODCTA, s.A01_DESCTA, s.A01_NATCTA\n"
               "  union all\n"
               "  select Conta, [Descrição], Natureza, 0, coalesce([Saldo inicial], 0), coalesce([Débitos], 0), coalesce([Créditos], 0)\n"
               "  from %1) x\n"
               "where abs(x.[Saldo inicial]) > 0.0000004 or abs(x.[Débitos]) > 0.0000004 or abs(x.[Créditos]) > 0.0000004\n"
               "order by Conta")
        .arg(tabela);
}

// Values whose name is not in the statement are skipped, so a map may hold more than the SQL uses.
// Calcular relies on this: it passes NUMPLC even to the analytic query, which has no such
// parameter. Set the SQL before calling this.
void Vincular(db::Dataset &d, const QVariantMap &valores)
{
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        if (db::Param *p = d.params().find(it.key()))
            p->setValue(it.value());
}

// The work table of one run: a connection-local temporary table under a name of its own, dropped
// when the run ends however it ends.
class TTabelaDoBalancete {
public:
    explicit TTabelaDoBalancete(db::Connection &conexao) : conexao_(conexao)
    {
        // The counter is shared by all runs of the process and atomic, so two runs get different
        // names, such as #CtaBalancete1 and #CtaBalancete2, even on one connection or from two
        // threads.
        static std::atomic<int> execucoes{0};
        nome_ = QStringLiteral("#CtaBalancete%1").arg(++execucoes);
    }
    ~TTabelaDoBalancete()
    {
        if (!criada_)
            return;
        // An exception that left a destructor would end the program, above all while another one
        // is unwinding, so a failed drop is swallowed.
        try {
            db::Dataset apaga(QStringLiteral("DeletaTemp"));
            apaga.setConnection(&conexao_);
            apaga.setSql(QStringLiteral("drop table ") + nome_);
            apaga.execSQL();
        } catch (...) {
        }
    }
    const QString &Nome() const { return nome_; }
    // Call once per object, with a statement that selects into Nome(); the destructor drops that
    // name only.
    void Criar(const TComando &k)
    {
        db::Dataset cria(QStringLiteral("qryCtaBalancete"));
        cria.setConnection(&conexao_);
        cria.setCommandTimeout(0);
        cria.setSql(k.sql);
        Vincular(cria, k.valores);
        // marked first: a statement that fails half way on a server leaves nothing to keep
        criada_ = true;
        try {
            cria.execSQL();
        } catch (...) {
            // With no table made there is nothing for the destructor to drop, and the caller gets
            // the original error.
            criada_ = false;
            throw;
        }
    }

private:
    // Held by reference: the connection must outlive this object, whose destructor still uses it.
    db::Connection &conexao_;
    QString nome_;
    bool criada_ = false;
};

} // namespace balancete

using namespace balancete;

TGanchoDaTabelaDeTrabalho DefinirGanchoDaTabelaDoBalancete(TGanchoDaTabelaDeTrabalho gancho)
{
    // After the swap the parameter holds the previous hook, which is returned so that the caller
    // can put it back. An empty function switches the hook off.
    std::swap(Gancho(), gancho);
    return gancho;
}

namespace balancete {

// Common path of both public functions. `soAnaliticas` chooses the reading query, `somasDoPeriodo`
// whether the work table carries the period's sums.
std::vector<TLinhaDoBalancete> Calcular(db::Connection &conexao, const TPeriodoContabil &periodo, const TOpcoesDoBalancete &opcoes,
                                        bool soAnaliticas, bool somasDoPeriodo = true)
{
    // Declared before the dataset, so it is destroyed after it: the table is dropped when nothing
    // reads it any more, also when the hook or the query throws.
    TTabelaDoBalancete tabela(conexao);
    tabela.Criar(ComandoDaTabela(periodo, opcoes, tabela.Nome(), somasDoPeriodo));
    if (Gancho())
        Gancho()(conexao, tabela.Nome());
    db::Dataset q(QStringLiteral("Balancete"));
    q.setConnection(&conexao);
    q.setLockType(db::LockType::ReadOnly);
    q.setCommandTimeout(0);
    q.setSql(ConsultaDoRelatorio(tabela.Nome(), soAnaliticas));
    Vincular(q, {{QStringLiteral("NUMPLC"), periodo.Plano}});
    q.open();
    // The level widths come from the period's mask and are the same for every row, so they are
    // worked out once.
    const QList<int> larguras = LargurasDosNiveis(periodo.Mascara);
    std::vector<TLinhaDoBalancete> linhas;
    for (q.first(); !q.eof(); q.next()) {
        TLinhaDoBalancete l;
        // Trimmed before NivelDoCodigo sees it, since padding would lengthen the code from which
        // the level is found.
        l.Conta = q.fieldByName(QStringLiteral("Conta")).asString().trimmed();
        l.Descricao = q.fieldByName(QString::fromUtf8("Descrição")).asString().trimmed();
        l.Natureza = q.fieldByName(QStringLiteral("Natureza")).asString().trimmed();
        l.Sintetica = q.fieldByName(QStringLiteral("Sintetica")).asInteger() != 0;
        l.SaldoInicial = q.fieldByName(QStringLiteral("Saldo inicial")).asFloat();
        l.Debitos = q.fieldByName(QString::fromUtf8("Débitos")).asFloat();
        l.Creditos = q.fieldByName(QString::fromUtf8("Créditos")).asFloat();
        l.Nivel = NivelDoCodigo(larguras, l.Conta);
        linhas.push_back(l);
    }
    q.close();
    return linhas;
}

} // namespace balancete

std::vector<TLinhaDoBalancete> CalcularBalancete(db::Connection &conexao, const TPeriodoContabil &periodo, const TOpcoesDoBalancete &opcoes)
{
    // Printed form: synthetic totals are included and rows with three zero values are left out.
    return Calcular(conexao, periodo, opcoes, false);
}

std::vector<TLinhaDoBalancete> ContasAnaliticasDoPeriodo(db::Connection &conexao, const TPeriodoContabil &periodo,
                                                         const TOpcoesDoBalancete &opcoes, bool somasDoPeriodo)
{
    return Calcular(conexao, periodo, opcoes, true, somasDoPeriodo);
}

// The data form.

namespace balancete {

// The memo is 12 high, within the 14 of the header band and the 13 of the detail band that use it.
report::Memo &Coluna(report::Band &banda, const QString &nome, double x, double largura, const QString &texto, bool direita)
{
    report::Memo &m = banda.addMemo(nome, QRectF(x, 0, largura, 12), texto);
    if (direita)
        m.setAlignment(Qt::AlignRight | Qt::AlignTop);
    return m;
}

// A null `memoTitulo` means that the column has no title of its own. `titulo` may hold accents and
// is read as UTF-8; the other names must stay plain ASCII, as they go through QLatin1String.
struct TColunaDoBalancete {
    const char *titulo, *memoTitulo, *memo, *campo;
    double x, largura;
    bool direita;
};

// Drives the dataset's fields, the titles and the detail memos alike. Each x is the previous x
// plus its width plus a gap of 2: 82 + 210 + 2 = 294. The last column ends at 664, inside the
// bands' 700.
const TColunaDoBalancete kColunas[] = {
    {"Conta", "mhdConta", "mdtConta", "Conta", 0, 80, false},
    {"Descrição", "mhdDescricao", "mdtDescricao", "Descricao", 82, 210, false},
    {"Saldo inicial", "mhdSaldoInicial", "mdtSaldoInicial", "SaldoInicial", 294, 80, true},
    {"", nullptr, "mdtNatSaldoInicial", "NatSaldoInicial", 376, 20, false},
    {"Débitos", "mhdDebitos", "mdtDebitos", "Debitos", 398, 80, true},
    {"Créditos", "mhdCreditos", "mdtCreditos", "Creditos", 480, 80, true},
    {"Saldo final", "mhdSaldoFinal", "mdtSaldoFinal", "SaldoFinal", 562, 80, true},
    {"", nullptr, "mdtNatSaldoFinal", "NatSaldoFinal", 644, 20, false},
};

} // namespace balancete

TBalanceteVisualizacao::TBalanceteVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("BalanceteVisualizacao"));
    setWindowTitle(QString::fromUtf8("Balancete de verificação"));
    Balancete.setLocal(true);
    // Conta is added here and so skipped in the loop below, which would add it twice. Grupo is not
    // printed; it serves the page break by group.
    Balancete.addField(QStringLiteral("Conta"), db::FieldType::String, 40);
    Balancete.addField(QStringLiteral("Grupo"), db::FieldType::String, 40);
    for (const auto &c : kColunas)
        if (QLatin1String(c.campo) != u"Conta")
            Balancete.addField(QLatin1String(c.campo), db::FieldType::String, 60);
    // The same dataset is registered under two names; the band and the memos below use
    // "Balancete".
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Balancete);
    Relatorio.addDataset(QStringLiteral("Balancete"), Balancete);
    Relatorio.clearPages();
    report::Page &p = Relatorio.addPage();
    // Without a condition this band just carries the column titles; CriarTelaDeVisualizacao gives
    // it one when a page break by group is asked for.
    report::Band &cab = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndHeader"), QRectF(0, 40, 700, 14));
    cab.setRepeatOnEveryPage(true);
    report::Band &det = p.addBand(report::BandType::MasterData, QStringLiteral("bndMaster"), QRectF(0, 60, 700, 13));
    det.setDataset(QStringLiteral("Balancete"));
    for (const auto &c : kColunas) {
        if (c.memoTitulo)
            Coluna(cab, QLatin1String(c.memoTitulo), c.x, c.largura, QString::fromUtf8(c.titulo), c.direita);
        Coluna(det, QLatin1String(c.memo), c.x, c.largura, QStringLiteral("[Balancete.\"") + QLatin1String(c.campo) + QStringLiteral("\"]"),
               c.direita);
    }
}

void TBalanceteVisualizacao::Preencher(const std::vector<TLinhaDoBalancete> &linhas, bool semSaldoInicial)
{
    db::Dataset &d = Balancete;
    // The callback writes the value columns only; code, description and group are left to
    // PreencherContas. An opening of 500 with debits of 200 and credits of 900 ends at -200:
    // "200,00" is printed and the suffix is chosen from -200.
    PreencherContas(d, linhas, Mascara, Nivel, [&](const TLinhaDoBalancete &l) {
        if (!semSaldoInicial) {
            d.fieldByName(QStringLiteral("SaldoInicial")).setValue(Valor(l.SaldoInicial));
            d.fieldByName(QStringLiteral("NatSaldoInicial")).setValue(SufixoSaldoContabil(l.SaldoInicial, l.Natureza));
        }
        d.fieldByName(QStringLiteral("Debitos")).setValue(Valor(l.Debitos));
        d.fieldByName(QStringLiteral("Creditos")).setValue(Valor(l.Creditos));
        d.fieldByName(QStringLiteral("SaldoFinal")).setValue(Valor(l.SaldoFinal()));
        d.fieldByName(QStringLiteral("NatSaldoFinal")).setValue(SufixoSaldoContabil(l.SaldoFinal(), l.Natureza));
    });
}

// The options window.

TBalancete::TBalancete(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioContabil(dono, QStringLiteral("Balancete"), QString::fromUtf8("Balancete de verificação"), std::move(solicitante))
{
    // The member pointers have no value until these assignments, so nothing may call Opcoes before
    // them.
    const TOpcoesDeBalanceteNaJanela opcoes = CriarOpcoesDeBalancete();
    edtNivel = opcoes.Nivel;
    cbxContasSoComSaldo = opcoes.SoComSaldo;
    cbxQuebra = opcoes.Quebra;
    cbxSaldo = opcoes.Saldo;
    Concluir();
}

TOpcoesDoBalancete TBalancete::Opcoes() const
{
    TOpcoesDoBalancete o = OpcoesContabeis();
    // The balance box counts only together with the movement option; ticked alone it has no
    // effect.
    o.SoComSaldo = o.SoMovimento && cbxContasSoComSaldo->isChecked();
    o.SemSaldosAcumulados = cbxSaldo->isChecked();
    return o;
}

TVisualizacaoDeRelatorio *TBalancete::CriarTelaDeVisualizacao()
{
    const TOpcoesDoBalancete o = Opcoes();
    // Kept in the member because AbrirDataSets calculates with it and takes its mask from the same
    // plan.
    periodo_ = PeriodoContabil(o.Inicio, o.Fim);
    // The highest level allowed is the number of levels in the mask. The check stands before the
    // window is created, so an exception here leaves no window behind.
    ValidarNivelDeDetalhamento(edtNivel->value(), int(LargurasDosNiveis(periodo_.Mascara).size()));
    auto *v = new TBalanceteVisualizacao(ui::mainWindow());
    v->Nivel = edtNivel->value();
    v->Mascara = periodo_.Mascara;
    if (report::Band *b = v->Relatorio.findBand(QStringLiteral("bndHeader")); b && cbxQuebra->isChecked()) {
        b->setCondition(QStringLiteral("[Balancete.\"Grupo\"]"));
        b->setStartNewPage(true);
    }
    if (cbxSaldo->isChecked()) {
        // the description takes the hidden opening's place, up to where its title ended
        if (report::ReportObject *titulo = v->Relatorio.findObject(QStringLiteral("mhdSaldoInicial"))) {
            // With the built-in layout the title ends at 294 + 80 = 374, so the description,
            // starting at 82, grows to 292. The width test below leaves the memo alone if it
            // starts at or beyond that edge.
            const double direita = titulo->bounds().right();
            for (const char *nome : {"mhdDescricao", "mdtDescricao"})
                if (report::ReportObject *m = v->Relatorio.findObject(QLatin1String(nome))) {
                    QRectF r = m->bounds();
                    if (direita - r.left() > 0) {
                        r.setWidth(direita - r.left());
                        m->setBounds(r);
                    }
                }
        }
        // The objects are hidden, not removed, and Preencher leaves their fields unset under the
        // same option.
        for (const char *nome : {"mhdSaldoInicial", "mdtSaldoInicial", "mdtNatSaldoInicial"})
            if (report::ReportObject *m = v->Relatorio.findObject(QLatin1String(nome)))
                m->setVisible(false);
    }
    return v;
}

void TBalancete::AbrirDataSets()
{
    auto *tela = qobject_cast<TBalanceteVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela || !ModuloDados)
        return;
    // The period is the one stored with the window, while the options are read from the controls
    // at this moment.
    tela->Preencher(CalcularBalancete(ModuloDados->Empresa, periodo_, Opcoes()), cbxSaldo->isChecked());
}

void AbrirBalancete(std::unique_ptr<TSolicitante> solicitante)
{
    // The requester's ownership passes into the form.
    MostrarForm(new TBalancete(ui::mainWindow(), std::move(solicitante)));
}
