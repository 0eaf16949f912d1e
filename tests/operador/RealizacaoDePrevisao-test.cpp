// A payable typed from its forecast: "Realizar" lists the month's forecasts, the operator picks
// the rent's and "Realizar...", the document comes filled with its supplier, place, value and
// classification naming the forecast, and saved with "Baixar previsões" it writes the forecast off.
#include "operador/Operador.h"

#include "platform/db/Connection.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>

using namespace operador;

namespace {

// Follows payable forecasts from their listing to their write-off, through the windows and then in
// the tables. The fixture starts the program, seeds one February forecast of 300 with its
// classification, and only then logs in. One test turns that forecast into a real document and
// writes it off while saving; the other adds three more and writes off a month's worth together.
// Both rely on the same rule: a write-off brings VALOR to 0 and leaves VALPREV as it was.
class RealizacaoDePrevisao : public SuiteDoOperador {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, and the seeding has to sit between Iniciar and
        // EntrarNaSuite.
        SuiteDoOperador::SetUp();
        // the company uses payable forecasts, set before the login reads its parameters
        Iniciar();
        // The batch runs from top to bottom and its order matters. The "where not exists" inserts
        // add a row only if it is missing, and the update after the first one covers a PARFN row
        // that was already there. The last two inserts use max(NUMINT) to attach the category and
        // cost-centre lines to the forecast inserted just above them.
        Executar(QString::fromUtf8(
            "insert into PARFN ([UsarPrevisão]) select 'P' where not exists (select 1 from PARFN)\n"
            "update PARFN set [UsarPrevisão] = 'P'\n"
            "insert into FILIAL (FILIAL, DESCFIL, ESTADO) select '001', 'Matriz', 'SP' where not exists (select 1 from FILIAL where FILIAL = '001')\n"
            "insert into LOCAL (LOCAL, DESCLOC, FILIAL) select '001', 'Escritório', '001' where not exists (select 1 from LOCAL where LOCAL = '001')\n"
            "insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) values (10, 'Imobiliária Central', 'N')\n"
            "insert into FORNEC (FORNECEDOR, SIGLAFOR) values (10, 'IMOB')\n"
            "insert into EVENTO (CONTAEV, DESCEVENTO) values ('1', 'Aluguéis')\n"
            "insert into LCBA9 (CONTACC, A09_DESCST) values ('ADM', 'Administração')\n"
            "insert into DOCPAG (Tipo, FORNECEDOR, LOCAL, DATAEMI, DATAVENC, VALOR, VALORLCTO, VALPREV, HISTORICO) "
            "values ('Previsão', 10, '001', '2027-01-02', '2027-02-10', 300, 300, 300, 'Aluguel de fevereiro')\n"
            "insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR, VALPREV) select max(NUMINT), '1', 300, 300 from DOCPAG\n"
            "insert into DOCPAGCC (NUMDOC, CONTAEV, CONTACC, VALOR, VALPREV) select max(NUMINT), '1', 'ADM', 300, 300 from DOCPAG"));
        EntrarNaSuite();
        respostas.Concluir();
    }
    // Opens a connection of its own with the administrator's login for each call, so it works
    // before the program has logged in as well as after.
    void Executar(const QString &sql)
    {
        db::Connection c(QStringLiteral("preparo"));
        c.setConnectionString(Conexao(kAdmin, kSenha));
        c.open();
        c.execute(sql);
    }
};

TEST_F(RealizacaoDePrevisao, PagarRealizadoEBaixado)
{
    // Taken while the seeded forecast is the sole one, so the query gives one number. The later
    // checks use it to tell the forecast from the document made out of it.
    const int previsao = Valor(QString::fromUtf8("select NUMINT from DOCPAG where Tipo = 'Previsão'")).toInt();
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Cadastro"), {QStringLiteral("Contas a pagar"), QString::fromUtf8("Edição...")},
                                  QStringLiteral("Contas a Pagar: Manutenção"));
    ASSERT_NE(janela, nullptr);
    // Both dates fall in February 2027, the month in which the seeded forecast is due. Each field
    // is left with Tab and given time to settle before the next is typed.
    for (const auto &[rotulo, texto] : {std::pair{QString::fromUtf8("Emissão"), QStringLiteral("05/02/2027")},
                                        std::pair{QStringLiteral("Vencimento"), QStringLiteral("10/02/2027")}}) {
        Preencher(janela, rotulo, texto);
        Tecla(Qt::Key_Tab);
        respostas.Concluir(300);
    }
    auto *realizar = janela->findChild<QLabel *>(QStringLiteral("lblRealizar"));
    ASSERT_NE(realizar, nullptr);
    ASSERT_TRUE(realizar->isVisible()) << "the links' row shows for a kind without items";

    // Stays at -1 if the list never opens or has no grid, which the later check tells apart from
    // an empty list.
    int listadas = -1;
    // The answer must be registered before the click that opens the list. It writes to a local by
    // reference, which is sound because that local lives until the test ends. A failed ASSERT
    // inside it leaves only the lambda, not the test.
    respostas.Quando(
        [&listadas](QWidget *lista) {
            EXPECT_EQ(lista->windowTitle(), QString::fromUtf8("Previsões"));
            QAbstractItemView *grade = Grade(lista);
            ASSERT_NE(grade, nullptr);
            listadas = grade->model()->rowCount();
            ClicarNaCelula(grade, 0, QString::fromUtf8("Número"));
            Clicar(lista, QStringLiteral("Realizar..."));
        },
        QString::fromUtf8("as previsões do mês"));
    ClicarEm(realizar);
    respostas.Concluir(2000);
    EXPECT_EQ(listadas, 1);
    auto *valor = qobject_cast<QLineEdit *>(Campo(janela, QStringLiteral("Valor a pagar")));
    ASSERT_NE(valor, nullptr);
    EXPECT_EQ(valor->text(), QStringLiteral("300,00"));

    auto *baixar = janela->findChild<QCheckBox *>(QStringLiteral("cbxBaixarPrevisoes"));
    ASSERT_NE(baixar, nullptr);
    ASSERT_TRUE(baixar->isVisible());
    ClicarEm(baixar);
    ASSERT_TRUE(baixar->isChecked());
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(2000);

    // Only the text of the query is built here; it runs after the document's own checks.
    const QString saldo = QStringLiteral("select VALOR from DOCPAG where NUMINT = %1").arg(previsao);
    // The new document is found by the history text it took over from the forecast. In SQL a null
    // Tipo compared with <> is not true, so without coalesce a document with no type would be
    // missed. Exactly one match is required before its number is read.
    ASSERT_EQ(Valor(QString::fromUtf8("select count(*) from DOCPAG where coalesce(Tipo, '') <> 'Previsão' and HISTORICO = 'Aluguel de fevereiro'")).toInt(), 1)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    const int numint =
        Valor(QString::fromUtf8("select NUMINT from DOCPAG where coalesce(Tipo, '') <> 'Previsão' and HISTORICO = 'Aluguel de fevereiro'")).toInt();
    EXPECT_EQ(Valor(QStringLiteral("select FORNECEDOR from DOCPAG where NUMINT = %1").arg(numint)).toInt(), 10);
    EXPECT_EQ(Valor(QStringLiteral("select VALORLCTO from DOCPAG where NUMINT = %1").arg(numint)).toDouble(), 300.0);
    // The cost-centre line must carry the forecast's number in NUMPREV, which ties the document to
    // what it fulfils.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAGCC where NUMDOC = %1 and CONTACC = 'ADM' and NUMPREV = %2").arg(numint).arg(previsao))
                  .toInt(),
              1);
    EXPECT_EQ(Valor(saldo).toDouble(), 0.0) << "written off";
    EXPECT_EQ(Valor(QStringLiteral("select VALPREV from DOCPAG where NUMINT = %1").arg(previsao)).toDouble(), 300.0);
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir(500);
}

// The month's forecasts listed in "Previsão: Baixa" and written off together: the plural
// question, the list emptied, each balance 0 and its forecast amount kept.
TEST_F(RealizacaoDePrevisao, BaixaDePrevisoesEmLote)
{
    // These rows reuse supplier 10 and place 001 from the fixture. With the rent, three forecasts
    // are due in February (300, 120 and 80) and one of 90 in March.
    Executar(QString::fromUtf8(
        "insert into DOCPAG (Tipo, FORNECEDOR, LOCAL, DATAEMI, DATAVENC, VALOR, VALORLCTO, VALPREV, HISTORICO) "
        "values ('Previsão', 10, '001', '2027-01-02', '2027-02-15', 120, 120, 120, 'Energia de fevereiro'), "
        "('Previsão', 10, '001', '2027-01-02', '2027-02-20', 80, 80, 80, 'Água de fevereiro'), "
        "('Previsão', 10, '001', '2027-01-02', '2027-03-20', 90, 90, 90, 'Água de março')"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Previsão"), QStringLiteral("Baixa...")},
                                  QString::fromUtf8("Previsão: Baixa"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    DigitarData(janela, QStringLiteral("edtDe"), QStringLiteral("01/02/2027"));
    DigitarData(janela, QStringLiteral("edtAte"), QStringLiteral("28/02/2027"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(500);
    QAbstractItemView *grade = Grade(janela);
    ASSERT_NE(grade, nullptr);
    // the rent of the suite's own and the two typed here, the month after left out
    ASSERT_EQ(grade->model()->rowCount(), 3) << respostas.TextosMostrados().join(u'\n').toStdString();
    ClicarNoTitulo(grade, QStringLiteral("Vencimento"));
    respostas.Concluir(300);
    // All three rows are picked, so the result does not depend on how the list is sorted.
    for (int linha = 0; linha < 3; ++linha)
        ClicarNaCelula(grade, linha, QString::fromUtf8("Histórico"));
    // The reply is registered before "Baixar" is clicked. The number 3 in the question also
    // confirms that each click added to the selection instead of replacing it.
    respostas.Mensagem(QString::fromUtf8("Você confirma a baixa das 3 previsões selecionadas ?"), QStringLiteral("Sim"));
    Clicar(janela, QStringLiteral("Baixar"));
    respostas.Concluir(2000);
    EXPECT_EQ(grade->model()->rowCount(), 0);
    // Asking for VALPREV above 0 separates a written-off forecast from one whose amounts were both
    // cleared.
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from DOCPAG where Tipo = 'Previsão' and VALOR = 0 and VALPREV > 0 "
                                      "and DATAVENC < '2027-03-01'")).toInt(),
              3);
    // March was outside the period searched, so its balance must still be the full 90.
    EXPECT_EQ(Valor(QString::fromUtf8("select VALOR from DOCPAG where HISTORICO = 'Água de março'")).toDouble(), 90.0);
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir(500);
}

} // namespace
