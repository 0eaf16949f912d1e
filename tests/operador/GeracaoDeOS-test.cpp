// The maintenance manager opens "Geração de OS", gives the condition of a model in the filter
// dialog, and generates the preventive orders of the machines listed: the progress window lists
// each order until its OK.
#include "operador/Operador.h"

#include "fleet/os/GeracaoOS.h"

#include <QApplication>
#include <QLabel>
#include <QTreeWidget>

using namespace operador;

namespace {

// The test seeds three machines of two models, drives the generation window from the menu through
// to its progress window, and then counts the orders stored. Control runs through nested answers:
// the outer one is registered before the menu is opened and works the generation window, and in
// turn it registers the answers for the filter dialog and the progress window before the clicks
// that bring them up. What the progress window shows is copied into local variables while it is
// open, so the expectations can run after every window is closed.
class GeracaoDeOS : public SuiteConectada {};

TEST_F(GeracaoDeOS, OrdensGeradasParaOModelo)
{
    // Each reading is past the 250 of its model's plan (300, 260 and 900), the tractor's by the
    // most, so the meter gives no reason to leave machine 3 out. Its absence from the orders at
    // the end can then be put down to the condition on the model.
    for (const char *sql : {
             "insert into LOCAL (LOCAL, DESCLOC, FILIAL, eOficina) values ('PAT', 'Pátio', '01', 'N'), ('OF1', 'Oficina', '01', 'S')",
             "insert into MODELOSM (CODIGO, DESCRICAO, Ativo, Seqüência) values ('CAT', 'Carregadeira', 'S', 'Hora'), ('TRT', 'Trator', 'S', 'Hora')",
             "insert into IntMan (Ordem, Descrição, Tipo, Compartimento, Parada) values ('R', 'Revisão', 'Revisão', 'N', 'S')",
             "insert into TABSER (CODIGO, DESCRICAO, Tipo) values ('RV01', 'Revisão', 'Revisão')",
             "insert into ITPLANOINTERVSM (MODELO, INTERV, SERVICO, HORAS) values ('CAT', 'R', 'RV01', 250), ('TRT', 'R', 'RV01', 250)",
             "insert into Veículo (Veículo, Descrição, MODELO, UnidadeMedidor, Local, Situação) values "
             "(1, 'Carregadeira 1', 'CAT', 'H', 'PAT', 'Ativo'), (2, 'Carregadeira 2', 'CAT', 'H', 'PAT', 'Ativo'), "
             "(3, 'Trator 1', 'TRT', 'H', 'PAT', 'Ativo')",
             "insert into EQUIPSM (Veículo, PREFIXO, MODELO) values (1, 'CR-01', 'CAT'), (2, 'CR-02', 'CAT'), (3, 'TR-01', 'TRT')",
             "insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Operação) values (1, '2026-03-01', 300, 300, 'Leitura'), "
             "(2, '2026-03-01', 260, 260, 'Leitura'), (3, '2026-03-01', 900, 900, 'Leitura')",
         })
        Executar(QString::fromUtf8(sql));
    EscolherSistema(QString::fromUtf8("Manutenção"));
    QString fase;
    QStringList linhas;
    respostas.Quando(
        [&](QWidget *janela) {
            respostas.Quando([](QWidget *dialogo) { FiltrarPor(dialogo, QStringLiteral("Modelo"), QStringLiteral("CAT")); });
            ClicarEm(janela->findChild<QLabel *>(QStringLiteral("lblCondicao")));
            // the progress window stays up, modal, with its list until the operator's OK
            respostas.Quando([](QWidget *) {}, QString::fromUtf8("Geração de OS"));
            Clicar(janela, QString::fromUtf8("Gerar OS para todos os equipamentos listados"));
            TGeracaoOSEvolucao *evolucao = nullptr;
            // The window is looked up by its type because the generation window and the progress
            // window are both answered under the same text, "Geração de OS".
            Esperar([&] {
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (auto *e = qobject_cast<TGeracaoOSEvolucao *>(w); e && e->isVisible())
                        evolucao = e;
                return evolucao != nullptr;
            }, 5000);
            // Leaving here keeps fase and linhas empty, so the expectations after the run fail
            // with a message instead of a null pointer being followed.
            if (!evolucao)
                return;
            fase = evolucao->lblFase->text();
            for (int i = 0; i < evolucao->lstErros->topLevelItemCount(); ++i)
                linhas << evolucao->lstErros->topLevelItem(i)->text(1);
            // The window may be destroyed or merely hidden by its OK. The guarded pointer turns
            // null in the first case, so the wait can test both without touching a deleted object.
            QPointer<TGeracaoOSEvolucao> aberta(evolucao);
            Clicar(evolucao, QStringLiteral("OK"));
            Esperar([&] { return !aberta || !aberta->isVisible(); }, 3000);
            Clicar(janela, QStringLiteral("Fechar"));
        },
        QString::fromUtf8("Geração de OS"));
    Menu(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Ordem de serviço"), QString::fromUtf8("Geração...")});
    respostas.Concluir();
    EXPECT_EQ(fase, QString::fromUtf8("Geração concluída, foram geradas 2 OS's")) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("CR-01 Carregadeira 1"), QStringLiteral("CR-02 Carregadeira 2")}));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from OSINTERNASM where TIPOOS = 'A' and TIPOSV = 'P' and Local = 'OF1'")).toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from OSINTERNASM where EQUIPAMENTO = 'TR-01'")).toInt(), 0) << "another model's machine";
}

}
