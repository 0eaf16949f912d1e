// "Movimento" > "EFD - Reinf" > "Geração...": with the taxpayer accepted, a head office and a
// month typed into the apuração's header and saved with its button; the same month again is
// refused in the result box.
#include "operador/Operador.h"

#include <QTextEdit>

using namespace operador;

class ApuracaoReinf : public SuiteConectada {};

TEST_F(ApuracaoReinf, MesDigitadoEGravadoUmaVez)
{
    Executar(QString::fromUtf8("insert into FILIAL (FILIAL, DESCFIL, RaizCNPJ, ESTAB) values ('07', 'Sede Reinf', '12345678', '000195')"));
    Executar(QString::fromUtf8("insert into Reinf_R1000 ([iniValid_Inclusão], status) values ('2019-01-01 00:00:00', '4')"));
    EscolherSistema(QString::fromUtf8("Escrituração Fiscal"));
    const QStringList caminho{QStringLiteral("EFD - Reinf"), QString::fromUtf8("Geração...")};
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), caminho, QString::fromUtf8("Apuração e Exportação do Reinf"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QStringLiteral("Matriz"), QStringLiteral("07"));
    Preencher(janela, QString::fromUtf8("Período de Apuração"), QStringLiteral("052026"));
    Clicar(janela, QStringLiteral("Salvar"));
    respostas.Concluir(500);
    const QString mes = QString::fromUtf8("from [Reinf_Apurações] where FILIAL = '07' and perApur >= '2026-05-01' and perApur < '2026-06-01'");
    ASSERT_EQ(Valor(QStringLiteral("select count(*) ") + mes).toInt(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_GT(Valor(QStringLiteral("select Interno ") + mes).toInt(), 0);
    auto *resultado = janela->findChild<QTextEdit *>(QStringLiteral("edtResultado"));
    ASSERT_TRUE(resultado);
    EXPECT_EQ(resultado->toPlainText(), QString::fromUtf8("Apuração gerada com sucesso"));

    Clicar(janela, QStringLiteral("Novo"));
    Preencher(janela, QStringLiteral("Matriz"), QStringLiteral("07"));
    Preencher(janela, QString::fromUtf8("Período de Apuração"), QStringLiteral("052026"));
    Clicar(janela, QStringLiteral("Salvar"));
    respostas.Concluir(500);
    EXPECT_TRUE(resultado->toPlainText().contains(QString::fromUtf8("já tem a apuração"))) << resultado->toPlainText().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) ") + mes).toInt(), 1);
}
