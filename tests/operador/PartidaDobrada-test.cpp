// "Movimento" > "Lançamentos" > "Pardida dobrada...": the operator types the date, the debit and
// credit accounts, the history and the value, and applies; the entry is written as an ordinary
// entry with both lines under the plan of its date, and its number shows in the window.
#include "operador/Operador.h"

#include <QLineEdit>
#include <QLocale>

using namespace operador;

namespace {

class PartidaDobradaPeloMenu : public SuiteConectada {};

TEST_F(PartidaDobradaPeloMenu, LancamentoDigitadoEGravado)
{
    Executar(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2020-01-01 00:00:00', 'X.X.XX')"));
    Executar(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_TIPCTA, A01_NATCTA) values "
                            "(1, '1101', 'Caixa', 'A', 'D'), (1, '3070', 'Despesas', 'A', 'D')"));
    EscolherSistema(QStringLiteral("Contabilidade"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Lançamentos"), QStringLiteral("Pardida dobrada...")},
                                  QString::fromUtf8("Partida dobrada: Inclusão"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    DigitarData(janela, QStringLiteral("edtData"), QStringLiteral("15/03/2025"));
    Preencher(janela, QString::fromUtf8("Débito"), QStringLiteral("3070"));
    Preencher(janela, QString::fromUtf8("Crédito"), QStringLiteral("1101"));
    Preencher(janela, QString::fromUtf8("Histórico"), QStringLiteral("Despesa paga"));
    Preencher(janela, QStringLiteral("Valor"), QStringLiteral("250") + QLocale().decimalPoint() + QStringLiteral("40"));
    Tecla(Qt::Key_Tab);
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    const QString numero = janela->findChild<QLineEdit *>(QStringLiteral("edtNumlct"))->text();
    ASSERT_FALSE(numero.isEmpty()) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select Tipo from LCBA2Hdr where NUMLCT = %1").arg(numero)).toString(), QStringLiteral("Comum"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LCBA2 where A02_NUMLCT = %1 and NUMPLC = 1 and A02_VALOR = 250.40 and "
                                   "A02_HISTOR = 'Despesa paga' and ((A02_D_C = 'D' and A02_CODCTA = '3070') or "
                                   "(A02_D_C = 'C' and A02_CODCTA = '1101'))")
                        .arg(numero))
                  .toInt(),
              2);
}

}
