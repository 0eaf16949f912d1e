// The transport manager lists a driver's transport documents of the day, opens one, types the
// kilometres of the trip, marks the fuelling of the trip with the space bar and confirms: the
// trip and its fuelling's link are written together.
#include "operador/Operador.h"

#include <QAbstractItemView>

using namespace operador;

// Adds nothing to its base: the test uses the main window and the queue of answers it inherits,
// and does no login of its own.
class ControleDeViagens : public SuiteConectada {};

TEST_F(ControleDeViagens, ViagemComAbastecimentoVinculado)
{
    // Dated with getdate() so that it falls among the documents of the day whenever the test runs.
    Executar(QString::fromUtf8("insert into DOCREC (Tipo, CODDOC, NUMDOC, DATAEMI, CodMotorista, Veículo, LOCENTREGA) "
                               "values ('Conhecimento de transporte', 'CTR', 77, getdate(), 9030, 907, 'Obra Norte')"));
    Executar(QString::fromUtf8("insert into DOCREC (Tipo, DATAEMI, CodMotorista, Veículo) values ('Abastecimento interno', getdate(), 9030, 907)"));
    // Must run right after the fuelling's insert: max(NUMINT) is then the fuelling, so the item of
    // quantity 100 at 5 hangs on it and not on the transport document.
    Executar(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) select max(NUMINT), 5, 100, 5 from DOCREC"));
    // Both keys are read back because the inserts leave NUMINT to the database.
    const int documento = Valor(QStringLiteral("select NUMINT from DOCREC where Tipo = 'Conhecimento de transporte' and NUMDOC = 77")).toInt();
    const int abastecimento = Valor(QStringLiteral("select max(NUMINT) from DOCREC where Tipo = 'Abastecimento interno'")).toInt();
    EscolherSistema(QStringLiteral("Transportes"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QStringLiteral("Controle de viagens...")},
                                  QStringLiteral("Controle de viagens"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QStringLiteral("Motorista"), QStringLiteral("9030"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    QAbstractItemView *grade = Grade(janela);
    ASSERT_NE(grade, nullptr);
    // The fuelling has the same driver, vehicle and day, so a count of 1 also shows that the list
    // leaves it out.
    ASSERT_EQ(grade->model()->rowCount(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The answer is registered before "Editar..." is clicked, so it is ready when the dialog
    // opens. An ASSERT that fails in here leaves only this lambda, and "Ok" is then not clicked.
    respostas.Quando(
        [](QWidget *dialogo) {
            EXPECT_EQ(dialogo->windowTitle(), QString::fromUtf8("Controle de viagens: Edição"));
            Preencher(dialogo, QStringLiteral("Km Inicial"), QStringLiteral("1000"));
            Preencher(dialogo, QStringLiteral("Km final"), QStringLiteral("1350"));
            QAbstractItemView *abastecimentos = Grade(dialogo);
            ASSERT_NE(abastecimentos, nullptr);
            ASSERT_EQ(abastecimentos->model()->rowCount(), 1);
            // The click makes row 0 current, on "Tipo"; the space bar then has to tick "Marca",
            // another column of that row.
            ClicarNaCelula(abastecimentos, 0, QStringLiteral("Tipo"));
            Tecla(Qt::Key_Space);
            EXPECT_TRUE(CelulaMarcada(abastecimentos, 0, QStringLiteral("Marca")));
            Clicar(dialogo, QStringLiteral("Ok"));
        },
        QString::fromUtf8("a edição da viagem"));
    Clicar(janela, QStringLiteral("Editar..."));
    respostas.Concluir(300);
    EXPECT_EQ(Valor(QStringLiteral("select KmFinal from DocViagens where Chave_Docrec = %1").arg(documento)).toInt(), 1350)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // The link holds the transport document's NUMINT, not its printed number 77.
    EXPECT_EQ(Valor(QStringLiteral("select VinculoCTR from DOCREC where NUMINT = %1").arg(abastecimento)).toInt(), documento);
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir(300);
}
