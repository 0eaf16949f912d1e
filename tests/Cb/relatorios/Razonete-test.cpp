// The T-account of an account, from the journal and from the bank entries' accounting: the
// database's procedures against sums the test makes of the fixture's lines and against the
// ledger, and the window's balance text.
#include "Cb/relatorios/Razonete.h"
#include "FixtureDosRelatoriosContabeis.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/settings/Storage.h"
#include "platform/ui/DatasetGrid.h"

#include <QHeaderView>

#include <QLabel>
#include <QPushButton>

namespace relatorios_contabeis_teste {

// A line's counterpart as the database's one rule gives it: the entry's one line on the other
// side; with several, the one of them of equal value; otherwise none.
inline QString ContraPartidaEsperada(const TLinhaDoFixture &l)
{
    std::vector<const TLinhaDoFixture *> opostas;
    for (const TLinhaDoFixture &o : kLinhas)
        if (o.lancamento == l.lancamento && o.lado != l.lado)
            opostas.push_back(&o);
    if (opostas.size() == 1)
        return QLatin1String(opostas.front()->conta);
    const TLinhaDoFixture *igual = nullptr;
    int iguais = 0;
    for (const TLinhaDoFixture *o : opostas)
        if (std::abs(o->valor - l.valor) <= 0.0000004) {
            igual = o;
            ++iguais;
        }
    return iguais == 1 ? QString(QLatin1String(igual->conta)) : QString();
}

inline QString DescricaoDaConta(const QString &conta)
{
    for (const TContaDoFixture &c : kContas)
        if (conta == QLatin1String(c.conta))
            return QString::fromUtf8(c.descricao);
    return {};
}

struct TCasoDoRazonete {
    const char *conta, *inicio, *fim, *filial;
    int cadastro;
    bool porLancamentoBancario;
};

// The opening balance and the rows "date|entry|value|side|balance|counterpart|description" the
// fixture's lines give.
inline std::pair<double, QStringList> RazoneteEsperado(const TCasoDoRazonete &c)
{
    const QDate inicio = Dia(c.inicio), fim = Dia(c.fim);
    const QString conta = QLatin1String(c.conta);
    const auto passa = [&](const TLinhaDoFixture &l) {
        return l.plano == 2 && QLatin1String(l.conta).startsWith(conta) && (!c.filial || (l.filial && qstrcmp(l.filial, c.filial) == 0))
               && (c.cadastro == 0 || l.cadastro == c.cadastro);
    };
    double saldo = 0;
    for (const auto &[codigo, valor] : kSaldosIniciais)
        if (codigo.startsWith(conta))
            saldo += valor;
    for (const TLinhaDoFixture &l : kLinhas)
        if (passa(l) && Dia(l.data) > QDate(2024, 12, 31) && Dia(l.data) < inicio)
            saldo += l.lado == 'D' ? l.valor : -l.valor;
    const double abertura = saldo;
    QStringList linhas;
    // the fixture's lines are in date and entry order already
    for (const TLinhaDoFixture &l : kLinhas) {
        if (!passa(l) || Dia(l.data) < inicio || Dia(l.data) > fim || (c.porLancamentoBancario && l.lancamento != 6))
            continue;
        saldo += l.lado == 'D' ? l.valor : -l.valor;
        const QString contra = ContraPartidaEsperada(l);
        linhas << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                      .arg(Dia(l.data).toString(QStringLiteral("dd/MM/yyyy")))
                      .arg(l.lancamento)
                      .arg(l.valor, 0, 'f', 2)
                      .arg(QChar::fromLatin1(l.lado))
                      .arg(saldo, 0, 'f', 2)
                      .arg(contra, DescricaoDaConta(contra));
    }
    return {abertura, linhas};
}

class Razonete : public RelatoriosContabeis {
protected:
    static std::pair<double, QStringList> Procedimento(const TCasoDoRazonete &c)
    {
        db::Dataset p;
        p.setConnection(&ModuloDados->Empresa);
        p.setProcedureName(c.porLancamentoBancario ? QStringLiteral("RazonetePorLancamentoBancario;1") : QStringLiteral("Razonete;1"));
        const std::pair<const char *, QVariant> entradas[] = {
            {"Conta", QString::fromLatin1(c.conta)},
            {"NUMPLC", 2},
            {"Dataini", QDateTime(Dia(c.inicio), QTime(0, 0))},
            {"Datafin", QDateTime(Dia(c.fim), QTime(0, 0))},
            {"Numcad", c.cadastro ? QVariant(c.cadastro) : QVariant()},
            {"Filial", c.filial ? QVariant(QString::fromLatin1(c.filial)) : QVariant()},
        };
        for (const auto &[nome, valor] : entradas) {
            p.params().add(db::Param(QLatin1String(nome), db::FieldType::Unknown));
            p.paramByName(QLatin1String(nome)).setValue(valor);
        }
        p.params().add(db::Param(QStringLiteral("SaldoInicial"), db::FieldType::Float, db::ParamDirection::Output));
        p.open();
        QStringList linhas;
        for (p.first(); !p.eof(); p.next()) {
            const auto campo = [&p](const char *n) { return p.fieldByName(QLatin1String(n)); };
            linhas << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                          .arg(campo("Data").asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")))
                          .arg(campo("NUMLCT").asInteger())
                          .arg(campo("A02_VALOR").asFloat(), 0, 'f', 2)
                          .arg(campo("A02_D_C").asString().trimmed())
                          .arg(campo("Saldo").asFloat(), 0, 'f', 2)
                          .arg(campo("ContraPartida").asString().trimmed(), campo("a01_descta").asString().trimmed());
        }
        return {p.paramByName(QStringLiteral("SaldoInicial")).value().toDouble(), linhas};
    }
};

// The balance's text: the value, a blank, the side or two blanks, and "*" against the nature.
TEST(RazoneteFormatarSaldo, LadoEMarca)
{
    const struct {
        double valor;
        const char *natureza, *texto;
    } casos[] = {
        {0.0000003, "Devedora", "0,00    "},    {-0.0000003, "Credora", "0,00    "}, {1234.5, "Credora", "1.234,50 DB*"},
        {1234.5, "Devedora", "1.234,50 DB "},   {-10, "Devedora", "10,00 CR*"},     {-10, "Credora", "10,00 CR "},
        {0.0000005, "Credora", "0,00 DB*"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TRazoneteConsulta::FormatarSaldo(c.valor, QLatin1String(c.natureza)).toStdString(), c.texto) << c.valor << " " << c.natureza;
}

// Both procedures' opening balance and rows equal the fixture's sums, and the journal's one
// equals the ledger's account under the same branch and person.
TEST_F(Razonete, ProcedimentosIguaisASomasDasLinhas)
{
    if (!ModuloDados)
        return;
    const TCasoDoRazonete casos[] = {
        {"1101", "2025-01-01", "2025-03-31", nullptr, 0, false},
        // the day after the opening-balance date's transfer lines: the plan's opening alone
        {"1101", "2025-02-01", "2025-02-28", nullptr, 0, false},
        {"1102", "2025-01-15", "2025-02-28", nullptr, 0, false},
        {"2101", "2025-02-05", "2025-02-05", nullptr, 0, false},
        // branch "001" stays text; a person narrows the lines and the movement before the start
        {"1101", "2025-02-01", "2025-03-31", "001", 0, false},
        {"1101", "2025-02-01", "2025-03-31", nullptr, 7, false},
        {"1101", "2025-01-01", "2025-03-31", nullptr, 8, false},
        // a synthetic account is the sum of the accounts under it
        {"11", "2025-01-15", "2025-03-31", nullptr, 0, false},
        // the bank entries' accounting: only entry 6's lines, the journal's opening balance
        {"1102", "2025-02-01", "2025-02-28", nullptr, 0, true},
        {"1101", "2025-01-01", "2025-03-31", "003", 0, true},
        {"1101", "2025-01-01", "2025-03-31", "001", 0, true},
    };
    for (const TCasoDoRazonete &c : casos) {
        SCOPED_TRACE(std::string(c.conta) + " " + c.inicio + " " + (c.filial ? c.filial : "-") + " " + std::to_string(c.cadastro)
                     + (c.porLancamentoBancario ? " banco" : ""));
        const auto [saldo, linhas] = Procedimento(c);
        const auto [saldoEsperado, esperadas] = RazoneteEsperado(c);
        EXPECT_NEAR(saldo, saldoEsperado, 0.0000004);
        EXPECT_EQ(linhas, esperadas);
        if (c.porLancamentoBancario || QLatin1String(c.conta).size() < 4)
            continue;
        TOpcoesContabeis o;
        o.Inicio = Dia(c.inicio);
        o.Fim = Dia(c.fim);
        o.Filial = c.filial ? QString::fromLatin1(c.filial) : QString();
        o.Cadastro = c.cadastro;
        o.Filtro = QStringLiteral("Conta: ") + QLatin1String(c.conta);
        const std::vector<TContaDoRazao> razao = CalcularRazao(ModuloDados->Empresa, PeriodoContabil(o.Inicio, o.Fim), o);
        ASSERT_EQ(razao.size(), 1u);
        EXPECT_NEAR(razao.front().SaldoInicial, saldo, 0.0000004);
        EXPECT_EQ(int(razao.front().Linhas.size()), int(linhas.size()));
    }
    // no account: no row and no balance
    const auto [saldo, linhas] = Procedimento({"", "2025-01-01", "2025-03-31", nullptr, 0, false});
    EXPECT_EQ(saldo, 0.0);
    EXPECT_TRUE(linhas.isEmpty());
}

// The window: "Consultar" waits for an account, the typed dates are kept, the opening balance's
// sentence and the grid's balance carry the side and the mark against the nature.
TEST_F(Razonete, JanelaDaConsulta)
{
    if (!ModuloDados)
        return;
    // a credit-nature account that ends March in debit, with no balance before it
    Executar(QStringLiteral("insert into LCBA2Hdr (NUMLCT, Data, Filial) values (8, :Data, '001')"),
             {{"Data", QDateTime(QDate(2025, 3, 5), QTime(0, 0))}});
    Executar(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, NUMPLC, A02_HISTOR, A02_CODDOC) values "
                            "(8, '3102', 'D', 25, 2, 'Estorno', 'NF 9'), (8, '1101', 'C', 25, 2, 'Estorno', 'NF 9')"));
    const struct {
        const char *legenda, *procedimento, *conta, *inicio, *fim, *filial, *cadastro;
        bool usaCadastro;
        const char *rotulo;
        QStringList linhas;  // "date|entry|side|balance|counterpart"
    } casos[] = {
        {"Razonete: Consulta", "Razonete;1", "3.1.02", "2025-03-01", "2025-03-31", "", "", true,
         "Conta 3.1.02 é credora e o saldo inicial em 01/03/2025 é de 0,00    ", {"05/03/2025|8|D|25,00 DB*|1.1.01"}},
        {"Razonete: Consulta", "Razonete;1", "1101", "2025-02-01", "2025-03-31", "001", "", true,
         "Conta 1.1.01 é devedora e o saldo inicial em 01/02/2025 é de 600,00 DB ",
         {"05/02/2025|5|D|700,00 DB |", "01/03/2025|7|D|710,00 DB |3.1.01", "05/03/2025|8|C|685,00 DB |3.1.02"}},
        // without persons in the company's accounting the typed person is not passed
        {"Razonete: Consulta", "Razonete;1", "1.1.01", "2025-02-10", "2025-02-20", "", "7", false,
         "Conta 1.1.01 é devedora e o saldo inicial em 10/02/2025 é de 700,00 DB ", {"15/02/2025|6|C|669,75 DB |1.1.02"}},
        {"Razonete: Consulta por lançamento bancário", "RazonetePorLancamentoBancario;1", "1.1.02", "2025-01-01", "2025-12-31", "", "", true,
         "Conta 1.1.02 é devedora e o saldo inicial em 01/01/2025 é de 200,00 DB ", {"15/02/2025|6|D|230,25 DB |1.1.01"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.procedimento) + " " + c.conta);
        Executar(QStringLiteral("update PEMPRESA set UsarCadastroNaCtb = :S"), {{"S", c.usaCadastro ? QStringLiteral("S") : QStringLiteral("N")}});
        ModuloDados->ParametrosEmpresa.close();
        std::unique_ptr<TRazoneteConsulta> janela(QLatin1String(c.procedimento).startsWith(u"RazonetePor")
                                                      ? new TRazoneteConsultaPorLancamentoBancario
                                                      : new TRazoneteConsulta);
        EXPECT_EQ(janela->windowTitle(), QString::fromUtf8(c.legenda));
        ASSERT_TRUE(MDConsultas);
        EXPECT_EQ(MDConsultas->ObterNUMPLC(), 2);
        // opened with no account: nothing shown, and nothing to consult yet
        EXPECT_TRUE(janela->lblRelatorio->text().isEmpty());
        EXPECT_FALSE(janela->btnConsultar->isEnabled());
        EXPECT_EQ(janela->edtNumcad->isHidden(), !c.usaCadastro);
        janela->edtConta->setText(QString::fromUtf8(c.conta));
        janela->edtDataini->setDate(Dia(c.inicio));
        janela->edtDatafin->setDate(Dia(c.fim));
        janela->edtFilial->setText(QLatin1String(c.filial));
        janela->edtNumcad->setText(QLatin1String(c.cadastro));
        ASSERT_TRUE(janela->btnConsultar->isEnabled());
        janela->btnConsultar->click();
        EXPECT_EQ(janela->edtDataini->date(), Dia(c.inicio));
        EXPECT_EQ(janela->lblRelatorio->text().toStdString(), c.rotulo) << presenter.texts().join(u'\n').toStdString();
        QStringList linhas;
        db::Dataset &d = janela->qryBase;
        for (d.first(); !d.eof(); d.next())
            linhas << d.fieldByName(QStringLiteral("Data")).asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")) + u'|'
                          + d.fieldByName(QStringLiteral("NUMLCT")).asString() + u'|' + d.fieldByName(QStringLiteral("A02_D_C")).asString() + u'|'
                          + d.fieldByName(QStringLiteral("Saldo")).asString() + u'|' + d.fieldByName(QStringLiteral("ContraPartida")).asString();
        EXPECT_EQ(linhas, c.linhas);
        EXPECT_EQ(d.fieldByName(QStringLiteral("Saldo")).displayLabel(), QStringLiteral("Saldo"));
    }
}

// The grid's columns as the operator left them (a width, a column moved) come back at the next
// opening, also after a query; each window keeps its own; a column the grid no longer has is
// passed over.
TEST_F(Razonete, ColunasGuardadasPorUsuario)
{
    if (!ModuloDados)
        return;
    const auto coluna = [](const TRazoneteConsulta &j, const char *campo) {
        for (int c = 0; c < j.grdBase->horizontalHeader()->count(); ++c)
            if (j.grdBase->fieldAtColumn(c) && j.grdBase->fieldAtColumn(c)->fieldName() == QLatin1String(campo))
                return c;
        return -1;
    };
    int larguraPadrao = 0;
    {
        TRazoneteConsulta janela;
        const int historico = coluna(janela, "A02_HISTOR"), saldo = coluna(janela, "Saldo");
        ASSERT_GE(historico, 0);
        ASSERT_GE(saldo, 0);
        larguraPadrao = janela.grdBase->columnWidth(historico);
        janela.grdBase->setColumnWidth(historico, 77);
        // "Saldo" moved to the front
        QHeaderView *h = janela.grdBase->horizontalHeader();
        h->moveSection(h->visualIndex(saldo), 0);
    }
    settings::RegistryStorage registro;
    registro.writeInteger(QStringLiteral("RazoneteConsulta\\grdBase\\Sumida\\Index"), 1);
    registro.flush();
    {
        TRazoneteConsulta janela;
        QHeaderView *h = janela.grdBase->horizontalHeader();
        EXPECT_EQ(janela.grdBase->columnWidth(coluna(janela, "A02_HISTOR")), 77);
        EXPECT_EQ(h->visualIndex(coluna(janela, "Saldo")), 0);
        EXPECT_EQ(h->visualIndex(coluna(janela, "Data")), 1);
        janela.edtConta->setText(QStringLiteral("1101"));
        janela.edtDataini->setDate(QDate(2025, 2, 1));
        janela.edtDatafin->setDate(QDate(2025, 2, 28));
        janela.btnConsultar->click();
        EXPECT_FALSE(janela.qryBase.isEmpty());
        EXPECT_EQ(janela.grdBase->columnWidth(coluna(janela, "A02_HISTOR")), 77);
        EXPECT_EQ(h->visualIndex(coluna(janela, "Saldo")), 0);
    }
    {
        TRazoneteConsultaPorLancamentoBancario outra;
        EXPECT_EQ(outra.grdBase->columnWidth(coluna(outra, "A02_HISTOR")), larguraPadrao);
        EXPECT_EQ(outra.grdBase->horizontalHeader()->visualIndex(coluna(outra, "Data")), 0);
    }
    registro.deletePath(QStringLiteral("RazoneteConsulta"));
    registro.deletePath(QStringLiteral("RazoneteConsultaPorLancamentoBancario"));
    registro.flush();
}

} // namespace relatorios_contabeis_teste
