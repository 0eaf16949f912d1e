// The maintenance manager corrects a typed reading of a machine in the repair window of its
// meter history and writes it with "Gravar".
#include "operador/Operador.h"

#include <QAbstractItemView>

using namespace operador;

namespace {

// Drives the repair window over a meter history seeded by SQL and reads the outcome back from the
// database. Two machines exist, but readings are given to number 2 alone, so the rows listed after
// "cr" is typed must be its own. The grid edit reaches RegMarcV through "Gravar", and a row in
// RegMov records it.
class MarcacoesDoMedidor : public SuiteConectada {};

TEST_F(MarcacoesDoMedidor, LeituraCorrigida)
{
    Executar(QString::fromUtf8("insert into Veículo (Veículo, Descrição, UnidadeMedidor) values (1, 'Caminhão', 'K'), (2, 'Carregadeira', 'H')"));
    Executar(QStringLiteral("insert into EQUIPSM (Veículo, PREFIXO) values (1, 'CM-01'), (2, 'CR-02')"));
    Executar(QStringLiteral("insert into TROCAMARCADOR (CapacidadeMedidor) values (99999.99)"));
    // Runs after the TROCAMARCADOR insert because max(Id_TrocaMarcador) picks up the id that
    // insert produced, tying the opening reading to its meter.
    Executar(QString::fromUtf8("insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Operação, Tabela, Id_Tabela) "
                               "select 2, '2024-01-10', 100, 100, 'Marcação inicial', 'TROCAMARCADOR', max(Id_TrocaMarcador) from TROCAMARCADOR"));
    // Both 1300 and its correction, 130, lie above the opening 100 and below the capacity of
    // 99999.99, so the history keeps rising either way.
    Executar(QString::fromUtf8("insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Operação, Tabela) "
                               "values (2, '2024-01-11', 1300, 1300, 'Leitura', 'REGMARCV')"));
    EscolherSistema(QString::fromUtf8("Manutenção"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Cadastro"), {QStringLiteral("Equipamento"), QString::fromUtf8("Manutenção de marcações...")},
                                  QString::fromUtf8("Veículo: Edição de marcação de medidor"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    PreencherEmOrdem(janela, {{QStringLiteral("Equipamento"), QStringLiteral("cr")}});
    auto *leituras = janela->findChild<QAbstractItemView *>(QStringLiteral("grdRegMarcV"));
    ASSERT_NE(leituras, nullptr);
    // The click on row 0 needs the list filled: 2 is the opening reading plus the mistyped one.
    ASSERT_TRUE(Esperar([leituras] { return leituras->model()->rowCount() == 2; })) << respostas.TextosMostrados().join(u'\n').toStdString();
    // the reading typed with a digit too many, highest first
    ClicarNaCelula(leituras, 0, QStringLiteral("Medidor"));
    DigitarSobre(QStringLiteral("130"));
    Tecla(Qt::Key_Return);
    Clicar(janela, QStringLiteral("Gravar"));
    respostas.Concluir(300);
    // The Operação filter leaves out the opening reading of the same machine, so the query yields
    // one value.
    EXPECT_DOUBLE_EQ(Valor(QString::fromUtf8("select Medidor from RegMarcV where Veículo = 2 and Operação = 'Leitura'")).toDouble(), 130)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // One entry for two listed rows: the untouched reading is not logged.
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from RegMov where Tipo = 'Manutenção de marcações' and Tabela = 'RegMarcV'")).toInt(), 1);
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir(300);
}

}
