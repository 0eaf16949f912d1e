// Forecasts made by the operator: a saved standard entry of two cost centres opened in its
// editor and "Gerar previsão..." run for three months from the current one on day 31 (cut to each
// month's last day), giving six forecasts; and "Edição por classificação..." with a new line typed
// into its grid, saved as a forecast of one cost-centre and one category row.
#include "operador/Operador.h"

#include "Sf/editor/EdicaoDocFinanceiro.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QSpinBox>

using namespace operador;

namespace {

// The two tests reach forecasts by different ways, from one seeded database: one repeats a saved
// standard entry over three months through a dialog, the other types a line into a grid and leaves
// it. Both act on the windows as an operator would and then read DOCPAG with its category rows
// (DOCPAGEV) and cost-centre rows (DOCPAGCC), since a forecast is right only when the three agree.
// The seeding has to come before the suite is entered, and each test waits for the pending answers
// to finish before it queries.
class GeracaoDePrevisoes : public SuiteDoOperador {
protected:
    void SetUp() override
    {
        SuiteDoOperador::SetUp();
        Iniciar();
        // The insert gives PARFN a row only when it has none, and the update then sets the option
        // on whatever row is there, so both starting states end the same. Entry 900 is worth 100,
        // split as 60 in category 1 under ADM and 40 in category 2 under OBR; these two pairs are
        // what each generated month must repeat.
        Executar(QString::fromUtf8(
            "insert into PARFN ([UsarPrevisão]) select 'P' where not exists (select 1 from PARFN)\n"
            "update PARFN set [UsarPrevisão] = 'P'\n"
            "insert into EVENTO (CONTAEV, DESCEVENTO) values ('1', 'Aluguéis'), ('2', 'Energia')\n"
            "insert into LCBA9 (CONTACC, A09_DESCST) values ('ADM', 'Administração'), ('OBR', 'Obras')\n"
            "insert into DOCPAG (NUMINT, Tipo, HISTORICO, VALOR, VALORLCTO, NUMDOC) values (900, 'Padrão', 'Aluguel e energia', 100, 100, 0)\n"
            "insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (900, '1', 60), (900, '2', 40)\n"
            "insert into DOCPAGCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (900, '1', 'ADM', 60), (900, '2', 'OBR', 40)"));
        EntrarNaSuite();
        respostas.Concluir();
    }
};

TEST_F(GeracaoDePrevisoes, PadraoGeraTresMesesNoUltimoDia)
{
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Padrão"), QStringLiteral("Contas a pagar...")},
                                  QString::fromUtf8("Padrão de contas a pagar: Edição"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    auto *editor = qobject_cast<TEdicaoDocFinanceiro *>(janela);
    ASSERT_NE(editor, nullptr);
    Preencher(janela, QString::fromUtf8("Nº interno"), QStringLiteral("900"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(1000);
    // The dataset is read rather than the box, because the box would show 900 even if leaving it
    // had loaded no entry.
    ASSERT_EQ(editor->TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).asInteger(), 900) << respostas.TextosMostrados().join(u'\n').toStdString();
    ASSERT_TRUE(editor->lblGerarPrevisao->isVisible());

    // the months shown start at the server's date; the run is made three months long
    QDate inicial;
    // The answer has to be registered before the label is clicked, as the dialog is worked from
    // inside it. It fills inicial by reference, which stays an invalid date if the answer never
    // gets that far; the check after the click relies on this.
    respostas.Quando(
        [&inicial](QWidget *dialogo) {
            EXPECT_EQ(dialogo->windowTitle(), QString::fromUtf8("Gerar previsões"));
            auto *primeiro = dialogo->findChild<QDateEdit *>(QStringLiteral("edtMesInicial"));
            auto *final = dialogo->findChild<QDateEdit *>(QStringLiteral("edtMesFinal"));
            ASSERT_NE(primeiro, nullptr);
            ASSERT_NE(final, nullptr);
            // three months of one year: the final month two up, or late in the year the first two down
            const bool subir = primeiro->date().month() <= 10;
            // Both dates must start on the same month for the two-month gap expected below. In
            // March the final month goes up to May; in November the first goes down to September
            // and the final one stays. Stepping a month section does not carry into the year, so
            // going up from November would stop at December.
            ClicarEm(subir ? final : primeiro);
            Tecla(Qt::Key_Home);
            Tecla(subir ? Qt::Key_Up : Qt::Key_Down);
            Tecla(subir ? Qt::Key_Up : Qt::Key_Down);
            inicial = primeiro->date();
            EXPECT_EQ(final->date(), inicial.addMonths(2));
            ClicarEm(dialogo->findChild<QSpinBox *>(QStringLiteral("edtDia")));
            Tecla(Qt::Key_A, Qt::ControlModifier);
            Digitar(QStringLiteral("31"));
            auto *uteis = dialogo->findChild<QCheckBox *>(QStringLiteral("cbxDiasUteis"));
            ASSERT_NE(uteis, nullptr);
            // The box is left unticked whatever state it opens in, because the dates expected
            // below are plain calendar month ends, weekends included.
            if (uteis->isChecked())
                ClicarEm(uteis);
            Clicar(dialogo, QStringLiteral("Gerar"));
        },
        QString::fromUtf8("o diálogo da geração"));
    ClicarEm(editor->lblGerarPrevisao);
    respostas.Concluir(5000);
    ASSERT_TRUE(inicial.isValid());

    // two a month, one per cost centre, each on the month's last day with one category and one cost-centre row
    QStringList esperadas;
    // With January 2027 as the first month this gives 2027-01-31, 2027-02-28 and 2027-03-31, each
    // once with ADM/1/60 and once with OBR/2/40. ISO dates carry no slash, so splitting on it
    // later always yields four parts: date, cost centre, category and value.
    for (int k = 0; k < 3; ++k) {
        const QDate mes = QDate(inicial.year(), inicial.month(), 1).addMonths(k);
        const QDate ultimo(mes.year(), mes.month(), mes.daysInMonth());
        for (const char *linha : {"ADM/1/60", "OBR/2/40"})
            esperadas << ultimo.toString(Qt::ISODate) + u'/' + QString::fromLatin1(linha);
    }
    const int quantas = Valor(QString::fromUtf8("select count(*) from DOCPAG where Tipo = 'Previsão' and NUMLCT = 900")).toInt();
    EXPECT_EQ(quantas, 6) << respostas.TextosMostrados().join(u'\n').toStdString();
    for (const QString &e : esperadas) {
        const QStringList partes = e.split(u'/');
        // The due date is compared as a range from the day up to the next one, so a time stored
        // with it does not matter. The value fills both places of %5, which holds the balance and
        // the forecast amount to the same figure.
        EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from DOCPAG d join DOCPAGCC c on c.NUMDOC = d.NUMINT "
                                          "join DOCPAGEV e on e.NUMDOC = d.NUMINT where d.Tipo = 'Previsão' and d.NUMLCT = 900 "
                                          "and d.DATAVENC >= '%1' and d.DATAVENC < '%2' and c.CONTACC = '%3' and e.CONTAEV = '%4' "
                                          "and d.VALPREV = %5 and d.VALOR = %5")
                            .arg(QDate::fromString(partes[0], Qt::ISODate).toString(Qt::ISODate),
                                 QDate::fromString(partes[0], Qt::ISODate).addDays(1).toString(Qt::ISODate), partes[1],
                                 partes[2], partes[3]))
                      .toInt(),
                  1)
            << e.toStdString();
    }
    // The joins above would not notice an extra cost-centre row with another code. Six rows over
    // six forecasts, each already known to have one, rule that out.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAGCC where NUMDOC in (select NUMINT from DOCPAG where NUMLCT = 900)")).toInt(), 6);
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir(500);
}

// "Edição por classificação...": the month's forecasts listed, a new line typed with its cost
// centre, category, due date and value, and moving to another line saves it as a forecast whose
// balance and forecast amount are the value typed.
TEST_F(GeracaoDePrevisoes, LinhaNovaDaEdicaoPorClassificacao)
{
    // The two dependent inserts find their document through max(NUMINT), so they must follow its
    // insert directly. Only the due date, 5 February, lies in the period searched; the issue date
    // is in January.
    Executar(QString::fromUtf8("insert into DOCPAG (Tipo, DATAEMI, DATAVENC, VALOR, VALORLCTO, VALPREV, HISTORICO) "
                               "values ('Previsão', '2027-01-02', '2027-02-05', 80, 80, 80, 'Água')\n"
                               "insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR, VALPREV) select max(NUMINT), '2', 80, 80 from DOCPAG\n"
                               "insert into DOCPAGCC (NUMDOC, CONTAEV, CONTACC, VALOR, VALPREV) select max(NUMINT), '2', 'OBR', 80, 80 from DOCPAG"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Previsão"), QString::fromUtf8("Edição por classificação...")},
                                  QString::fromUtf8("Montar previsão financeira"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    DigitarData(janela, QStringLiteral("edtDe"), QStringLiteral("01/02/2027"));
    DigitarData(janela, QStringLiteral("edtAte"), QStringLiteral("28/02/2027"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(500);
    QAbstractItemView *grade = Grade(janela);
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(grade->model()->rowCount(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    NovaLinha(grade, QStringLiteral("Centro de Custo"),
              {QStringLiteral("ADM"), QString(), QStringLiteral("1"), QString(), QStringLiteral("10/02/2027"), QStringLiteral("500")});
    respostas.Concluir(300);
    EXPECT_EQ(TextoDaCelula(grade, grade->currentIndex().row(), QString::fromUtf8("Previsão")), QStringLiteral("500,00"));
    ASSERT_EQ(grade->model()->rowCount(), 2);
    // Only leaving the line stores it, and the new line may stand first or second in the grid, so
    // the click goes to whichever of the two rows is not current.
    ClicarNaCelula(grade, grade->currentIndex().row() == 0 ? 1 : 0, QString::fromUtf8("Histórico"));
    respostas.Concluir(500);
    const QString nova = QString::fromUtf8("from DOCPAG where Tipo = 'Previsão' and DATAVENC >= '2027-02-10' and DATAVENC < '2027-02-11'");
    ASSERT_EQ(Valor(QStringLiteral("select count(*) ") + nova).toInt(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    const int numero = Valor(QStringLiteral("select NUMINT ") + nova).toInt();
    // The three amounts must each be 500; one left at zero would bring the sum down to 1000.
    EXPECT_EQ(Valor(QStringLiteral("select VALOR + VALORLCTO + VALPREV ") + nova).toDouble(), 1500.0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAGCC where NUMDOC = %1 and CONTACC = 'ADM' and CONTAEV = '1' and VALOR = 500 "
                                   "and VALPREV = 500").arg(numero)).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAGEV where NUMDOC = %1 and CONTAEV = '1' and VALOR = 500 and VALPREV = 500")
                        .arg(numero)).toInt(), 1);
    // Together with the filtered count above, this shows that the ADM row is the forecast's only
    // cost-centre row.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAGCC where NUMDOC = %1").arg(numero)).toInt(), 1);
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir(500);
}

} // namespace
