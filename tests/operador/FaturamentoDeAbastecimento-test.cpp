// The fuel manager lists a supplier's outside-station fuellings of the day, marks one with the
// row's check box, bills it, and then undoes the billing by its number.
#include "operador/Operador.h"

#include <QAbstractItemView>
#include <QLabel>

using namespace operador;

class FaturamentoDeAbastecimento : public SuiteConectada {};

TEST_F(FaturamentoDeAbastecimento, FaturadoEEstornado)
{
    Executar(QStringLiteral("insert into DOCPAG (Tipo, FORNECEDOR, DATAEMI, VALORLCTO) values ('Abastecimento externo', 70, getdate(), 100)"));
    Executar(QStringLiteral("insert into DOCPAGCP (NUMINT, NUMREF, QTDE, VALOR) select max(NUMINT), 5, 20, 100 from DOCPAG"));
    EscolherSistema(QStringLiteral("Abastecimento"));
    QWidget *faturamento = AbrirNaArea(*principal, QStringLiteral("Movimento"),
                                       {QStringLiteral("Abastecimento externo"), QStringLiteral("Faturamento"), QString::fromUtf8("Geração...")},
                                       QStringLiteral("Faturamento de Abastecimento Externo"));
    ASSERT_NE(faturamento, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // the period starts and ends at the server's day, the day of the fuelling
    Preencher(faturamento, QStringLiteral("Fornecedor"), QStringLiteral("70"));
    Clicar(faturamento, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    QAbstractItemView *grade = Grade(faturamento);
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(grade->model()->rowCount(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    // the row's box ticked by a click
    ClicarNaCelula(grade, 0, QStringLiteral("Marca"));
    QStringList totais;
    for (const QLabel *l : faturamento->findChildren<QLabel *>())
        totais << l->text();
    EXPECT_TRUE(totais.contains(QStringLiteral("Marcado: 100,00"))) << totais.join(u'|').toStdString();
    respostas.Mensagem(QStringLiteral("Gerado Conta a Pagar"));
    Clicar(faturamento, QStringLiteral("Gerar"));
    respostas.Concluir(300);
    const int pagar = Valor(QStringLiteral("select max(NUMINT) from DOCPAG where Tipo = 'Simples faturamento'")).toInt();
    ASSERT_GT(pagar, 0) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where ID_Docpag = %1").arg(pagar)).toInt(), 1);
    Clicar(faturamento, QStringLiteral("Fechar"));
    respostas.Concluir(300);

    QWidget *estorno = AbrirNaArea(*principal, QStringLiteral("Movimento"),
                                   {QStringLiteral("Abastecimento externo"), QStringLiteral("Faturamento"), QString::fromUtf8("Estorno...")},
                                   QStringLiteral("Estorno do Faturamento de Abastecimento Externo"));
    ASSERT_NE(estorno, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(estorno, QString::fromUtf8("Número interno"), QString::number(pagar));
    Clicar(estorno, QStringLiteral("Estornar"));
    respostas.Concluir(300);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where Tipo = 'Simples faturamento'")).toInt(), 0)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where ID_Docpag is not null")).toInt(), 0);
}
