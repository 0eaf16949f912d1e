// "Gerar previsões": a standard's cost-centre rows become monthly forecasts in one transaction,
// due on the chosen day (cut to the month, or its last day), moved to a business day when asked,
// and a month that already has the standard's forecasts replaced, kept or the run cancelled as
// answered. On either engine; the editor's "Gerar previsão..." runs the dialog.
#include "Sf/previsao/GerarPrevisoes.h"

#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/dialogos/Confirmacao.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "support/ModuloConectado.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace gerarprevisoes_teste {

class GeracaoDePrevisoes : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        ASSERT_NE(ModuloDados, nullptr);
        DesligarTodasAsPersonalizacoes();
        // a supplier's standard of 100 in two cost-centre rows
        Sql(QString::fromUtf8("insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, HISTORICO, CODDOC, SERDOC, VALOR, VALORLCTO, TOLPREV, NUMDOC) "
                              "values (900, 'Padrão', 70, 'Aluguel', 'NF', '1', 100, 100, 3, 0)"));
        Sql(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (900, 'A', 60), (900, 'B', 40)"));
        Sql(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (900, 'A', 'X', 60), (900, 'B', 'Y', 40)"));
    }
    void TearDown() override
    {
        DesligarTodasAsPersonalizacoes();
        ModuloConectado::TearDown();
    }
    static void Sql(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    static QStringList Linhas(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        QStringList r;
        for (d.first(); !d.eof(); d.next()) {
            QStringList l;
            for (int i = 0; i < d.fieldCount(); ++i) {
                const QVariant v = d.field(i).value();
                l << (v.typeId() == QMetaType::QDateTime ? v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"))
                      : v.typeId() == QMetaType::QDate   ? v.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                                         : d.field(i).asString().trimmed());
            }
            r << l.join(u'/');
        }
        return r;
    }
    // Due and issue dates of the forecasts of cost centre X, in order.
    static QStringList Datas()
    {
        return Linhas(QString::fromUtf8("select d.DATAVENC, d.DATAEMI from DOCPAG d join DOCPAGCC c on c.NUMDOC = d.NUMINT "
                                        "where d.Tipo = 'Previsão' and c.CONTACC = 'X' order by d.DATAEMI"));
    }
    static QStringList Numeros()
    {
        return Linhas(QString::fromUtf8("select NUMINT from DOCPAG where Tipo = 'Previsão' order by NUMINT"));
    }
    static sf::OpcoesDaGeracao Opcoes(QDate inicial, QDate final, int dia, bool ultimo = false, bool uteis = false, bool anterior = false)
    {
        return {inicial, final, dia, ultimo, uteis, anterior};
    }
    static bool Gerar(const sf::OpcoesDaGeracao &o, QList<ui::ModalResult> respostas = {}, QStringList *perguntas = nullptr,
                      QStringList *mantidos = nullptr)
    {
        return sf::GerarPrevisoes(
            ModuloDados->Empresa, false, 900, o,
            [&](const QString &p) {
                // asked before the run holds any row
                EXPECT_FALSE(ModuloDados->Empresa.inTransaction());
                if (perguntas)
                    *perguntas << p;
                return respostas.isEmpty() ? ui::ModalResult::Cancel : respostas.takeFirst();
            },
            mantidos);
    }
};

// Two cost-centre rows from January to March: six forecasts, each with one row of each kind
// carrying the row's value, and the standard's header copied.
TEST_F(GeracaoDePrevisoes, UmaPrevisaoPorCentroDeCustoEMes)
{
    ASSERT_TRUE(Gerar(Opcoes(QDate(2026, 1, 15), QDate(2026, 3, 2), 10)));
    EXPECT_EQ(Linhas(QString::fromUtf8("select c.CONTACC, c.CONTAEV, c.VALOR, c.VALPREV, e.CONTAEV as EV, e.VALOR as EVVALOR, e.VALPREV as EVPREV, d.VALOR as DVALOR, "
                                       "d.VALORLCTO, d.VALPREV as DPREV, d.NUMLCT, d.FORNECEDOR, d.SITPGTO, d.HISTORICO, d.CODDOC, d.TOLPREV, coalesce(d.NUMDOC, 0), d.DATAVENC "
                                       "from DOCPAG d join DOCPAGCC c on c.NUMDOC = d.NUMINT join DOCPAGEV e on e.NUMDOC = d.NUMINT "
                                       "where d.Tipo = 'Previsão' order by d.DATAVENC, c.CONTACC")),
              (QStringList{QStringLiteral("X/A/60/60/A/60/60/60/60/60/900/70/P/Aluguel/NF/3/0/10/01/2026"),
                           QStringLiteral("Y/B/40/40/B/40/40/40/40/40/900/70/P/Aluguel/NF/3/0/10/01/2026"),
                           QStringLiteral("X/A/60/60/A/60/60/60/60/60/900/70/P/Aluguel/NF/3/0/10/02/2026"),
                           QStringLiteral("Y/B/40/40/B/40/40/40/40/40/900/70/P/Aluguel/NF/3/0/10/02/2026"),
                           QStringLiteral("X/A/60/60/A/60/60/60/60/60/900/70/P/Aluguel/NF/3/0/10/03/2026"),
                           QStringLiteral("Y/B/40/40/B/40/40/40/40/40/900/70/P/Aluguel/NF/3/0/10/03/2026")}));
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from DOCPAGCC where NUMDOC <> 900")), QStringList{QStringLiteral("6")});
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from DOCPAGEV where NUMDOC <> 900")), QStringList{QStringLiteral("6")});
}

// A receivable standard writes receivable forecasts, its customer copied and none of the payables touched.
TEST_F(GeracaoDePrevisoes, PadraoAReceber)
{
    Sql(QString::fromUtf8("insert into DOCREC (NUMINT, Tipo, CLIENTE, HISTORICO, VALOR, VALORLCTO) values (950, 'Padrão', 71, 'Mensalidade', 80, 80)"));
    Sql(QStringLiteral("insert into DOCRECCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (950, 'R', 'V', 80)"));
    ASSERT_TRUE(sf::GerarPrevisoes(ModuloDados->Empresa, true, 950, Opcoes(QDate(2026, 5, 1), QDate(2026, 6, 1), 5), {}));
    EXPECT_EQ(Linhas(QString::fromUtf8("select d.CLIENTE, d.NUMLCT, d.VALOR, c.CONTACC, e.CONTAEV, d.DATAVENC from DOCREC d "
                                       "join DOCRECCC c on c.NUMDOC = d.NUMINT join DOCRECEV e on e.NUMDOC = d.NUMINT "
                                       "where d.Tipo = 'Previsão' order by d.DATAVENC")),
              (QStringList{QStringLiteral("71/950/80/V/R/05/05/2026"), QStringLiteral("71/950/80/V/R/05/06/2026")}));
    EXPECT_TRUE(Numeros().isEmpty());
}

// The due days of a run: the day cut to each month, the month's last day, a business day
// (Saturday 31/01/2026 and 28/02/2026) with the issue date kept, none when the range runs back.
TEST_F(GeracaoDePrevisoes, VencimentosDosMeses)
{
    struct Caso {
        const char *nome;
        sf::OpcoesDaGeracao opcoes;
        QStringList datas; // due/issue
    };
    const std::vector<Caso> casos{
        {"dia 31 num ano bissexto", Opcoes(QDate(2024, 1, 1), QDate(2024, 3, 1), 31),
         {"31/01/2024/31/01/2024", "29/02/2024/29/02/2024", "31/03/2024/31/03/2024"}},
        {"dia 31 noutro ano", Opcoes(QDate(2026, 1, 1), QDate(2026, 3, 1), 31),
         {"31/01/2026/31/01/2026", "28/02/2026/28/02/2026", "31/03/2026/31/03/2026"}},
        {"último dia desde fevereiro", Opcoes(QDate(2024, 2, 10), QDate(2024, 4, 1), 5, true),
         {"29/02/2024/29/02/2024", "31/03/2024/31/03/2024", "30/04/2024/30/04/2024"}},
        {"dia 31 desde um mês de 30", Opcoes(QDate(2026, 4, 1), QDate(2026, 5, 1), 31), {"30/04/2026/30/04/2026", "31/05/2026/31/05/2026"}},
        {"próximo dia útil", Opcoes(QDate(2026, 1, 1), QDate(2026, 3, 1), 31, false, true),
         {"02/02/2026/31/01/2026", "02/03/2026/28/02/2026", "31/03/2026/31/03/2026"}},
        {"dia útil anterior", Opcoes(QDate(2026, 1, 1), QDate(2026, 3, 1), 31, false, true, true),
         {"30/01/2026/31/01/2026", "27/02/2026/28/02/2026", "31/03/2026/31/03/2026"}},
        {"anterior sem dias úteis", Opcoes(QDate(2026, 1, 1), QDate(2026, 1, 1), 31, false, false, true), {"31/01/2026/31/01/2026"}},
        {"final antes do inicial", Opcoes(QDate(2026, 3, 1), QDate(2026, 2, 28), 10), {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QString::fromUtf8("delete from DOCPAG where Tipo = 'Previsão'"));
        EXPECT_TRUE(Gerar(c.opcoes));
        EXPECT_EQ(Datas(), c.datas);
    }
}

// Each month with the standard's forecasts asks; "Não" keeps that month and goes on, "Sim para
// todos" replaces the later months without asking, "Cancelar" leaves everything as it was. A due
// date moved into the next month stays its own month's.
TEST_F(GeracaoDePrevisoes, SubstituicaoDosMeses)
{
    const auto opcoes = Opcoes(QDate(2026, 1, 1), QDate(2026, 3, 1), 31, false, true);
    ASSERT_TRUE(Gerar(opcoes));
    const QStringList antes = Numeros();
    ASSERT_EQ(antes.size(), 6);

    QStringList perguntas;
    EXPECT_FALSE(Gerar(opcoes, {ui::ModalResult::Yes, ui::ModalResult::Cancel}, &perguntas));
    EXPECT_EQ(perguntas, (QStringList{QString::fromUtf8("Já existe previsão para este lançamento padrão no mês 1/2026. Substituir ?"),
                                      QString::fromUtf8("Já existe previsão para este lançamento padrão no mês 2/2026. Substituir ?")}));
    EXPECT_EQ(Numeros(), antes) << "a cancelled run writes nothing";

    perguntas.clear();
    EXPECT_TRUE(Gerar(opcoes, {ui::ModalResult::No, ui::ModalResult::YesToAll}, &perguntas));
    EXPECT_EQ(perguntas.size(), 2);
    const QStringList depois = Numeros();
    ASSERT_EQ(depois.size(), 6);
    EXPECT_EQ(depois.mid(0, 2), antes.mid(0, 2)) << "January kept";
    EXPECT_GT(depois[2].toInt(), antes.last().toInt()) << "February and March replaced";
    EXPECT_EQ(Datas(), (QStringList{"02/02/2026/31/01/2026", "02/03/2026/28/02/2026", "31/03/2026/31/03/2026"}));

    // a failure halfway leaves the forecasts as they were
    Criar(NoPostgres() ? QStringLiteral("CREATE FUNCTION falha_na_geracao() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                        "IF NEW.\"CONTACC\" = 'Y' THEN RAISE EXCEPTION 'falha injetada'; END IF; RETURN NEW; END $$; "
                                        "CREATE TRIGGER falha_na_geracao BEFORE INSERT ON \"DOCPAGCC\" FOR EACH ROW EXECUTE FUNCTION falha_na_geracao()")
                       : QStringLiteral("create trigger falha_na_geracao before insert on DOCPAGCC when new.CONTACC = 'Y' "
                                        "begin select raise(abort, 'falha injetada'); end"));
    EXPECT_ANY_THROW(Gerar(opcoes, {ui::ModalResult::YesToAll}));
    EXPECT_EQ(Numeros(), depois);
}

// A month whose forecast a document realised is neither asked about nor replaced: the document
// keeps naming its forecast, and the run tells which months stayed.
TEST_F(GeracaoDePrevisoes, PrevisaoRealizadaNaoESubstituida)
{
    const auto opcoes = Opcoes(QDate(2026, 1, 1), QDate(2026, 2, 1), 10);
    ASSERT_TRUE(Gerar(opcoes));
    const QStringList antes = Numeros();
    ASSERT_EQ(antes.size(), 4);
    Sql(QString::fromUtf8("insert into DOCPAG (NUMINT, Tipo, DATAEMI, DATAVENC, VALOR, VALORLCTO, SITPGTO) "
                          "values (990, 'Comum', '2026-01-10', '2026-01-10', 60, 60, 'P')"));
    Sql(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTACC, CONTAEV, VALOR, NUMPREV) values (990, 'X', 'A', 60, %1)").arg(antes.first()));
    QStringList perguntas, mantidos;
    EXPECT_TRUE(Gerar(opcoes, {ui::ModalResult::Yes}, &perguntas, &mantidos));
    EXPECT_EQ(perguntas, QStringList{QString::fromUtf8("Já existe previsão para este lançamento padrão no mês 2/2026. Substituir ?")});
    EXPECT_EQ(mantidos, QStringList{QStringLiteral("1/2026")});
    const QStringList depois = Numeros();
    ASSERT_EQ(depois.size(), 4);
    EXPECT_EQ(depois.mid(0, 2), antes.mid(0, 2)) << "January, realised, kept";
    EXPECT_GT(depois[2].toInt(), antes.last().toInt()) << "February replaced";
}

// The editor's "Gerar previsão..." on a saved standard: the dialog's options (stored for the
// next time), "Gerar", and the forecasts written.
TEST_F(GeracaoDePrevisoes, BotaoDoEditor)
{
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 36, 1, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(e->NaoInicializado());
    e->DefinirTextoDaChave(QStringLiteral("900"));
    e->BuscarRegistroDaChave();
    ASSERT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).asInteger(), 900);
    e->show();
    ASSERT_TRUE(e->lblGerarPrevisao->isVisible());

    int dialogos = 0;
    QStringList perguntas;
    const auto clicar = [&](std::function<void(TGerarPrevisoesDePadrao &)> acao) {
        ui::ScopedModalRunner runner([&](QWidget *w) {
            if (auto *c = qobject_cast<TConfirmacao *>(w)) {
                perguntas << c->lblMensagem->text();
                c->Button4->click();
                return c->result();
            }
            auto *d = qobject_cast<TGerarPrevisoesDePadrao *>(w);
            if (!d)
                return int(ui::ModalResult::Cancel);
            ++dialogos;
            acao(*d);
            return d->result();
        });
        QTest::mouseClick(e->lblGerarPrevisao, Qt::LeftButton);
    };
    clicar([](TGerarPrevisoesDePadrao &d) {
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Gerar previsões"));
        EXPECT_EQ(d.edtValor->text(), QStringLiteral("100,00"));
        EXPECT_TRUE(d.cbxDiasUteis->isChecked());
        EXPECT_TRUE(d.cbxDiaUtilAnterior->isEnabled());
        d.cbxDiasUteis->setChecked(false);
        EXPECT_FALSE(d.cbxDiaUtilAnterior->isEnabled());
        d.cbxUltimoDia->setChecked(true);
        EXPECT_FALSE(d.edtDia->isEnabled());
        d.edtMesInicial->setDate(QDate(2024, 2, 1));
        d.edtMesFinal->setDate(QDate(2024, 3, 1));
        d.btnGerar->click();
    });
    EXPECT_EQ(dialogos, 1);
    EXPECT_EQ(Datas(), (QStringList{"29/02/2024/29/02/2024", "31/03/2024/31/03/2024"}));

    // the options come back; "Cancelar" writes nothing
    clicar([](TGerarPrevisoesDePadrao &d) {
        EXPECT_FALSE(d.cbxDiasUteis->isChecked());
        EXPECT_TRUE(d.cbxUltimoDia->isChecked());
        EXPECT_FALSE(d.edtDia->isEnabled());
        d.btnCancelar->click();
    });
    EXPECT_EQ(dialogos, 2);
    EXPECT_EQ(Numeros().size(), 4);

    // the same months again: the shared confirmation asks, and "Cancelar" keeps them
    const QStringList antes = Numeros();
    clicar([](TGerarPrevisoesDePadrao &d) {
        d.edtMesInicial->setDate(QDate(2024, 2, 1));
        d.edtMesFinal->setDate(QDate(2024, 3, 1));
        d.btnGerar->click();
    });
    EXPECT_EQ(perguntas, QStringList{QString::fromUtf8("Já existe previsão para este lançamento padrão no mês 2/2024. Substituir ?")});
    EXPECT_EQ(Numeros(), antes);
}

} // namespace gerarprevisoes_teste
