// The fleet operator mounts tyres on the board of the tyre system: a double click on an empty
// wheel position asks which tyre goes there; a vehicle whose tyres are all on refuses one more,
// and a vehicle with room takes it, with its history row.
#include "operador/Operador.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QTest>

using namespace operador;

namespace {

class Pneus : public SuiteConectada {};

TEST_F(Pneus, MontagemPeloQuadro)
{
    for (const char *sql : {
             "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('PNP', 'Pátio dos pneus', '01')",
             "insert into Veículo (Veículo, Descrição, UnidadeMedidor, Local, Situação, Configuração, QtdePneus, QtdeEstepes) "
             "values (71, 'Caminhão truck', 'K', 'PNP', 'Ativo', 10, 6, 2)",
             "insert into EQUIPSM (Veículo, PREFIXO) values (71, 'TRK71')",
             "insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Operação, Tabela) values (71, '2026-01-05 00:00:00', 800, 800, 'Inicial', 'regmarcv')",
             "insert into PNEU (Código, Situação, Estado, Veículo, Posição, Eixo, LocalDeEstoque) values "
             "('P71A', 'Veículo', 'Novo', 71, 'DD', 'A', 'PNP'), ('P71B', 'Veículo', 'Novo', 71, 'DE', 'A', 'PNP'), "
             "('P71C', 'Veículo', 'Novo', 71, 'TDE', 'B', 'PNP'), ('P71D', 'Veículo', 'Novo', 71, 'TDI', 'B', 'PNP'), "
             "('P71E', 'Veículo', 'Novo', 71, 'TEE', 'B', 'PNP'), ('P71F', 'Veículo', 'Novo', 71, 'TEI', 'B', 'PNP'), "
             "('E71', 'Estoque', 'Novo', null, null, null, 'PNP')",
             "insert into PneuHis (ID_Pneu, Data, Operação, Estado, Acumulado) select ID_Pneu, '2026-01-05 00:00:00', Situação, Estado, 0 from PNEU",
         })
        Executar(QString::fromUtf8(sql));
    EscolherSistema(QStringLiteral("Pneus"));
    QWidget *quadro = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Registro de movimentações")},
                                  QString::fromUtf8("Pneu: Registro de movimentações"));
    ASSERT_NE(quadro, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    auto *prefixo = quadro->findChild<QLineEdit *>(QStringLiteral("edtVeiculo"));
    ASSERT_NE(prefixo, nullptr);
    Ativar(prefixo);
    Digitar(QStringLiteral("TRK71"));
    QWidget *vazia = quadro->findChild<QWidget *>(QStringLiteral("TKDE"));
    ASSERT_NE(vazia, nullptr);
    const auto montar = [&](const QString &mensagem) {
        respostas.Quando(
            [&, mensagem](QWidget *dialogo) {
                Ativar(dialogo->findChild<QLineEdit *>(QStringLiteral("edtPneu")));
                Digitar(QStringLiteral("E71"));
                Tecla(Qt::Key_Tab);
                if (!mensagem.isEmpty()) {
                    respostas.Mensagem(mensagem);
                    Clicar(dialogo, QStringLiteral("OK"));
                    Clicar(dialogo, QStringLiteral("Cancelar"));
                } else {
                    Clicar(dialogo, QStringLiteral("OK"));
                }
            },
            QStringLiteral("Montagem de pneu"));
        QTest::mouseDClick(vazia, Qt::LeftButton, Qt::NoModifier, vazia->rect().center());
        respostas.Concluir(500);
    };
    montar(QString::fromUtf8("O número de pneus indicados no cadastro deste veículo é: 6, e já estão colocados 6."));
    EXPECT_EQ(Valor(QString::fromUtf8("select Situação from PNEU where Código = 'E71'")).toString(), QStringLiteral("Estoque"));

    Executar(QString::fromUtf8("update Veículo set QtdePneus = 10 where Veículo = 71"));
    montar(QString());
    EXPECT_EQ(Valor(QString::fromUtf8("select Posição from PNEU where Código = 'E71'")).toString(), QStringLiteral("TKDE"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from PneuHis h join PNEU p on p.ID_Pneu = h.ID_Pneu "
                                      "where p.Código = 'E71' and h.Operação = 'Veículo' and h.Veículo = 71 and h.Medidor = 800"))
                  .toInt(),
              1);
}

}
