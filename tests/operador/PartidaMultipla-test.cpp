// "Movimento" > "Lançamentos" > "Partida múltipla...": the operator types the date and the lines of
// an entry in the grid, the footer balancing them, and applies; then "Cadastro" > "Lançamento
// contábil" > "Edição..." finds the entry by its number and deletes it, confirmed, with its log row.
#include "operador/Operador.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QLocale>

using namespace operador;

namespace {

// Takes one accounting entry through its whole life in the program: typed in one window, saved,
// then found and deleted in another. The number read from the database after saving is the link
// between the halves, used to load the entry and to check its removal. Each window has its own
// grdLcba2, so the grid is looked up again after the change of window. The log row is checked
// last, being what remains of the entry.
class PartidaMultiplaPeloMenu : public SuiteConectada {};

TEST_F(PartidaMultiplaPeloMenu, LancamentoDigitadoGravadoEExcluidoNaManutencao)
{
    // The plan is dated 2020, before the entry's 15/03/2025, and the saved lines are expected
    // under it as NUMPLC 1.
    Executar(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2020-01-01 00:00:00', 'X.X.XX')"));
    Executar(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_TIPCTA, A01_NATCTA) values "
                            "(1, '1101', 'Caixa', 'A', 'D'), (1, '3070', 'Despesas', 'A', 'D'), (1, '3080', 'Taxas', 'A', 'D')"));
    EscolherSistema(QStringLiteral("Contabilidade"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Lançamentos"), QString::fromUtf8("Partida múltipla...")},
                                  QString::fromUtf8("Partida múltipla: Edição"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    ClicarEm(janela->findChild<QLineEdit *>(QStringLiteral("edtData")));
    Digitar(QStringLiteral("15/03/2025"));
    Tecla(Qt::Key_Tab);
    QAbstractItemView *grade = janela->findChild<QAbstractItemView *>(QStringLiteral("grdLcba2"));
    // Values are typed with the locale's own decimal separator, so the test doesn't depend on the
    // machine's settings.
    const QChar virgula = QLocale().decimalPoint().at(0);
    // Two debits against one credit, 200 + 50 = 250, so the entry balances.
    const struct {
        const char *lado, *conta, *valor;
    } linhas[] = {{"D", "3070", "200"}, {"D", "3080", "50"}, {"C", "1101", "250"}};
    for (const auto &l : linhas) {
        NovaLinha(grade, QStringLiteral("DB/CR"), {QString::fromLatin1(l.lado), QString::fromLatin1(l.conta)});
        // The value is reached by clicking its column in the row just added, found through the
        // grid's current index; the Tab afterwards leaves the cell so that its text is taken.
        ClicarNaCelula(grade, grade->currentIndex().row(), QStringLiteral("Valor"));
        Digitar(QString::fromLatin1(l.valor) + virgula + QStringLiteral("00"));
        Tecla(Qt::Key_Tab);
    }
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    // A 0 here means nothing was saved, and the assertion then shows the messages that appeared.
    const int numero = Valor(QStringLiteral("select max(NUMLCT) from LCBA2Hdr")).toInt();
    ASSERT_GT(numero, 0) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select Tipo from LCBA2Hdr where NUMLCT = %1").arg(numero)).toString(), QStringLiteral("Comum"));
    // The debit accounts aren't compared here; the maintenance grid's list of accounts covers them
    // below.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LCBA2 where A02_NUMLCT = %1 and NUMPLC = 1 and ((A02_D_C = 'D' and "
                                   "A02_VALOR in (200, 50)) or (A02_D_C = 'C' and A02_CODCTA = '1101' and A02_VALOR = 250))")
                        .arg(numero))
                  .toInt(),
              3);
    janela->close();

    QWidget *manutencao = AbrirNaArea(*principal, QStringLiteral("Cadastro"), {QString::fromUtf8("Lançamento contábil"), QString::fromUtf8("Edição...")},
                                      QString::fromUtf8("Lançamentos Contábeis: Manutenção"));
    ASSERT_NE(manutencao, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    ClicarEm(manutencao->findChild<QLineEdit *>(QStringLiteral("edtNumlct")));
    Digitar(QString::number(numero));
    Tecla(Qt::Key_Return);
    respostas.Concluir(500);
    // The pointer held so far belongs to the window closed above and must not be used again.
    grade = manutencao->findChild<QAbstractItemView *>(QStringLiteral("grdLcba2"));
    // Asserted because the loop below reads rows 0 to 2.
    ASSERT_EQ(grade->model()->rowCount(), 3) << respostas.TextosMostrados().join(u'\n').toStdString();
    QStringList contas;
    for (int i = 0; i < 3; ++i)
        contas << TextoDaCelula(grade, i, QStringLiteral("Conta"));
    // Sorted so that the order in which the grid shows the lines doesn't matter.
    contas.sort();
    EXPECT_EQ(contas, (QStringList{QStringLiteral("1101"), QStringLiteral("3070"), QStringLiteral("3080")}));
    // The confirmation is answered with "Sim"; it has to be registered before Excluir is clicked.
    respostas.Mensagem(QString::fromUtf8("Você confirma a exclusão deste registro ?"), QStringLiteral("Sim"));
    Clicar(manutencao, QStringLiteral("Excluir"));
    respostas.Concluir(500);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LCBA2Hdr where NUMLCT = %1").arg(numero)).toInt(), 0);
    // Header and lines are counted apart, so lines left without their header would be noticed.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LCBA2 where A02_NUMLCT = %1").arg(numero)).toInt(), 0);
    // The text must match in full: for entry 12 it would be NUMLCT=12;Data=15/03/2025;Linhas=3.
    // The 3 is the number of lines deleted, and a count of 1 means the deletion was logged once.
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from RegMov where Tipo = 'Exclusão de lançamento contábil' and Complemento = "
                                      "'NUMLCT=%1;Data=15/03/2025;Linhas=3'")
                        .arg(numero))
                  .toInt(),
              1);
}

}
