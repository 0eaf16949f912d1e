// "Movimento" > "Faturamento terceirizado" > "Estorno" of the services system: the customer's
// outsourced services of the period listed, one ticked with the space bar and taken out of the
// billing by "Estornar", the other left to be billed.
#include "operador/Operador.h"

#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Param.h"

#include <QDate>

#include <QAbstractItemView>

using namespace operador;

class FaturamentoTerceirizadoPeloMenu : public SuiteConectada {};

TEST_F(FaturamentoTerceirizadoPeloMenu, UmServicoEstornadoDoFaturamento)
{
    Executar(QStringLiteral("update PARFN set UsarFaturamentoTerceirizado = 'S'"));
    ModuloDados->ParametrosEmpresa.close();
    ModuloDados->ParametrosEmpresa.open();
    // the customer's number is taken from its lookup
    Executar(QStringLiteral("delete from CADASTRO where NUMCAD = 31"));
    Executar(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (31, 'Cliente Trinta e Um')"));
    // issued today, as the editor stores a day
    for (const char *valor : {"200", "50"}) {
        db::Params p;
        p.add(db::Param(QStringLiteral("DIA"))).setValue(QDate::currentDate());
        Executar(QString::fromUtf8("insert into DOCPAG (Tipo, FORNECEDOR, Cliente, DATAEMI, VALOR, TOTITENS, AFaturar) "
                                   "values ('Nota de serviço', 5, 31, :DIA, %1, %1, 'S')")
                     .arg(QLatin1String(valor)),
                 p);
    }
    EscolherSistema(QString::fromUtf8("Serviços"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QStringLiteral("Faturamento terceirizado"), QStringLiteral("Estorno")},
                                  QString::fromUtf8("Faturamento terceirizado de serviços - Estorno de documentos a faturar"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QStringLiteral("Cliente"), QStringLiteral("31"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    QAbstractItemView *grade = Grade(janela);
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(grade->model()->rowCount(), 2) << respostas.TextosMostrados().join(u'\n').toStdString();
    const QString primeiro = TextoDaCelula(grade, 0, QString::fromUtf8("Nº interno"));
    ClicarNaCelula(grade, 0, QString::fromUtf8("Nº interno"));
    Tecla(Qt::Key_Space);
    Clicar(janela, QStringLiteral("Estornar"));
    respostas.Concluir(500);
    EXPECT_EQ(Valor(QStringLiteral("select AFaturar from DOCPAG where NUMINT = %1").arg(primeiro)).toString(), QStringLiteral("N"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where AFaturar = 'S' and Cliente = 31")).toInt(), 1);
}
