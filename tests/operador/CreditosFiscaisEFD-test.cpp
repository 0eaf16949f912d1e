// "Movimento" > "EFD - ICMS/IPI" > "Controle de Créditos Fiscais do ICMS...": a credit's control
// typed and saved with its button, then one use typed in its grid and saved with it.
#include "operador/Operador.h"

#include <QAbstractItemView>

using namespace operador;

// Saves a parent record and then a child through the same window and the same button, checking the
// database after each save. The control has to be stored first, because a use refers to it by
// ID_1200. The window stays open between the two saves, so the second one also covers adding to a
// control that is already stored.
class CreditosFiscaisEFD : public SuiteConectada {};

TEST_F(CreditosFiscaisEFD, ControleEUmUsoDigitados)
{
    Executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL) values ('01', 'Matriz')"));
    EscolherSistema(QString::fromUtf8("Escrituração Fiscal"));
    const QStringList caminho{QStringLiteral("EFD - ICMS/IPI"), QString::fromUtf8("Controle de Créditos Fiscais do ICMS...")};
    QWidget *janela =
        AbrirNaArea(*principal, QStringLiteral("Movimento"), caminho, QString::fromUtf8("Controle de Créditos Fiscais - EFD - Registros 1200/1210"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QStringLiteral("Filial"), QStringLiteral("01"));
    Preencher(janela, QStringLiteral("Data inicial"), QStringLiteral("01/03/2025"));
    Preencher(janela, QStringLiteral("Data final"), QStringLiteral("31/03/2025"));
    Preencher(janela, QString::fromUtf8("Código de ajuste"), QStringLiteral("MG020001"));
    Preencher(janela, QStringLiteral("Saldo anterior"), QStringLiteral("100"));
    // Leaves the last field typed, so its value is taken in before the button is pressed.
    Tecla(Qt::Key_Tab);
    Clicar(janela, QStringLiteral("Gravar"));
    respostas.Concluir(500);
    // Branch and adjustment code together pick out the control typed above; the count has to be
    // exactly one.
    const QString controle = QStringLiteral("from EFDICMSCreditosFiscais where Filial = '01' and COD_AJ_APUR = 'MG020001'");
    ASSERT_EQ(Valor(QStringLiteral("select count(*) ") + controle).toInt(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();

    QAbstractItemView *usos = janela->findChild<QAbstractItemView *>(QStringLiteral("grdCreditosUtilizados"));
    ASSERT_NE(usos, nullptr);
    // The values run rightwards from the named column: 0 is the use type, 1234 the document number
    // and 30 the amount used, which fits in the balance of 100.
    NovaLinha(usos, QString::fromUtf8("Tipo de utilização"), {QStringLiteral("0"), QStringLiteral("1234"), QStringLiteral("30")});
    Clicar(janela, QStringLiteral("Gravar"));
    respostas.Concluir(500);
    // Joining through ID_1200 proves the use was saved under this control; a row stored with
    // another parent or none would count 0.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from EFDICMSCreditosFiscaisUtilizados u join EFDICMSCreditosFiscais c on c.ID = u.ID_1200 "
                                   "where c.COD_AJ_APUR = 'MG020001' and u.TIPO_UTIL = '0' and u.NR_DOC = '1234' and u.VL_CRED_UTIL = 30"))
                  .toInt(),
              1)
        << respostas.TextosMostrados().join(u'\n').toStdString();
}
