// The maintenance manager types an equipment model in the models grid, registers a machine of
// that model, types a reading of a machine's hour meter by its prefix, chooses the checks of a
// plan item from its "Verificações" cell, and is refused a new prefix for a machine an order
// already names.
#include "operador/Operador.h"

#include <QAbstractItemView>
#include <QLineEdit>

using namespace operador;

namespace {

class FrotaCadastros : public SuiteConectada {};

// The two halves depend on each other: the machine is registered with the model that the first
// half saves.
TEST_F(FrotaCadastros, ModeloEEquipamentoDigitados)
{
    EscolherSistema(QString::fromUtf8("Manutenção"));
    QWidget *modelos = AbrirNaArea(*principal, QStringLiteral("Tabela"), {QStringLiteral("Modelo de equipamento"), QString::fromUtf8("Edição...")},
                                   QString::fromUtf8("Modelo de equipamento: Manutenção"));
    ASSERT_NE(modelos, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    auto *grade = modelos->findChild<QAbstractItemView *>(QStringLiteral("grdModelo"));
    ASSERT_NE(grade, nullptr);
    // The line break belongs to the column's title, which has to be given exactly as the grid has
    // it. The values fill the row from that column on, code first and description next.
    NovaLinha(grade, QString::fromUtf8("Modelos\nCódigo"), {QStringLiteral("REB"), QStringLiteral("Reboque basculante")});
    respostas.Concluir(300);
    // leaving the grid saves the row
    Clicar(modelos, QStringLiteral("Fechar"));
    respostas.Concluir(300);
    // A fatal check, because the equipment form below is given REB as its model.
    ASSERT_EQ(Valor(QStringLiteral("select DESCRICAO from MODELOSM where CODIGO = 'REB'")).toString(), QStringLiteral("Reboque basculante"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // Ativo was not typed in the grid, so the 'S' has to be supplied when the row is saved.
    EXPECT_EQ(Valor(QStringLiteral("select Ativo from MODELOSM where CODIGO = 'REB'")).toString(), QStringLiteral("S"));

    QWidget *equipamento = AbrirNaArea(*principal, QStringLiteral("Cadastro"), {QStringLiteral("Equipamento"), QString::fromUtf8("Edição...")},
                                       QString::fromUtf8("Equipamento: Edição"));
    ASSERT_NE(equipamento, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The fields are filled in the order listed: prefix, description, then the model's code.
    PreencherEmOrdem(equipamento, {{QStringLiteral("Prefixo"), QStringLiteral("RB-01")},
                                   {QString::fromUtf8("Descrição"), QStringLiteral("Reboque 1")},
                                   {QStringLiteral("Modelo"), QStringLiteral("REB")}});
    // a model without sequence: a machine without meter, the dialog confirmed as it comes
    respostas.Quando([](QWidget *dialogo) { Clicar(dialogo, QStringLiteral("OK")); },
                     QString::fromUtf8("Informações adicionais para inclusão de equipamento"));
    // The click brings up the additional information dialog, whose answer was registered just
    // above.
    Clicar(equipamento, QStringLiteral("Aplicar"));
    respostas.Concluir(3000);
    // One query covers both tables. The inner join gives a row just when the vehicle and its
    // equipment record share a number and both carry the model REB. A half-written machine
    // therefore fails here as well.
    EXPECT_EQ(Valor(QString::fromUtf8("select V.UnidadeMedidor from Veículo V inner join EQUIPSM E on E.Veículo = V.Veículo "
                                      "where E.PREFIXO = 'RB-01' and V.MODELO = 'REB' and E.MODELO = 'REB'"))
                  .toString(),
              QStringLiteral("S"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
}

// The operator identifies the machine by prefix while the readings are kept by vehicle number, so
// the form has to get from one to the other.
TEST_F(FrotaCadastros, LeituraDigitadaPeloPrefixo)
{
    // Number 2 is the key shared by the vehicle, its prefix record and its readings. The prefix
    // itself is stored in capitals.
    Executar(QString::fromUtf8("insert into Veículo (Veículo, Descrição, UnidadeMedidor) values (2, 'Carregadeira', 'H')"));
    Executar(QStringLiteral("insert into EQUIPSM (Veículo, PREFIXO) values (2, 'CR-02')"));
    // This row must come before the reading inserted next, which takes its id with
    // max(Id_TrocaMarcador).
    Executar(QStringLiteral("insert into TROCAMARCADOR (CapacidadeMedidor) values (99999.99)"));
    // The starting mark has meter and accumulated both at 100, so the new reading has something to
    // be counted from.
    Executar(QString::fromUtf8("insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Operação, Tabela, Id_Tabela) "
                               "select 2, '2024-01-10', 100, 100, 'Marcação inicial', 'TROCAMARCADOR', max(Id_TrocaMarcador) from TROCAMARCADOR"));
    EscolherSistema(QString::fromUtf8("Manutenção"));
    QWidget *leitura = AbrirNaArea(*principal, QStringLiteral("Cadastro"), {QStringLiteral("Equipamento"), QStringLiteral("Leitura de medidor...")},
                                   QString::fromUtf8("Leitura de medidor: Manutenção"));
    ASSERT_NE(leitura, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Clicar(leitura, QStringLiteral("Novo"));
    respostas.Concluir(300);
    // The prefix is typed in small letters although CR-02 is stored, so the lookup must not depend
    // on case. The date is a day after the starting mark, and the reading is above its 100.
    PreencherEmOrdem(leitura, {{QStringLiteral("Equipamento"), QStringLiteral("cr-02")},
                               {QStringLiteral("Data"), QStringLiteral("11/01/2024")},
                               {QStringLiteral("Leitura"), QStringLiteral("130")}});
    auto *acumulado = leitura->findChild<QLineEdit *>(QStringLiteral("edtMarcacaoAcumulada"));
    ASSERT_NE(acumulado, nullptr);
    // The accumulated value is the earlier 100 plus the 30 run since, which gives 130. Thousands
    // dots are removed and the text is cut at the decimal comma, so "130,00" compares as "130".
    // This is checked before "Aplicar", so it is the form's own calculation.
    EXPECT_EQ(acumulado->text().remove(u'.').section(u',', 0, 0), QStringLiteral("130")) << respostas.TextosMostrados().join(u'\n').toStdString();
    Clicar(leitura, QStringLiteral("Aplicar"));
    respostas.Concluir(300);
    // The starting mark refers to a row of TROCAMARCADOR, whereas a typed reading refers to
    // itself, hence Id_Tabela equal to Id_RegMarcV. The condition on Operação keeps the starting
    // mark out of the count.
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from RegMarcV where Veículo = 2 and Operação = 'Leitura' and Acumulado = 130 "
                                      "and Id_Tabela = Id_RegMarcV"))
                  .toInt(),
              1)
        << respostas.TextosMostrados().join(u'\n').toStdString();
}

// Follows one check from the dialog to the database and back to the cell the dialog was opened
// from.
TEST_F(FrotaCadastros, VerificacaoDoItemDoPlano)
{
    // The statements run in this order, and the one for COMPARTMODCP needs the COMPARTMOD row just
    // before it, whose id it takes with max. The codes must agree across the rows: the plan item
    // names model CAT, interval M, compartment MOT and service LB01, and oil 77 belongs to that
    // model's compartment. The oil's type and the service's group both say 'Lubrificante'.
    for (const char *sql : {
             "insert into MODELOSM (CODIGO, DESCRICAO, Ativo, Seqüência) values ('CAT', 'Carregadeira', 'S', 'Hora')",
             "insert into SeqMan (Nome, Intervalo) values ('Hora', 250)",
             "insert into TABSER (CODIGO, DESCRICAO, Tipo, TIPO_GRUPO) values ('LB01', 'Troca de óleo', 'Lubrificação', 'Lubrificante')",
             "insert into IntMan (Ordem, Descrição, Tipo, Compartimento, Parada, TiposDeServiço) values ('M', 'Motor', 'Genérica', 'S', 'S', 'Lubrificação')",
             "insert into COMPARTSM (CODIGO, DESCRICAO) values ('MOT', 'Motor')",
             "insert into SERVTIPOSUBCONJSM (COMPARTIMENTO, CODSERVICO) values ('MOT', 'LB01')",
             "insert into TIPREF (TIPREF, DESCTIPO, Tipo) values ('OLEOS', 'Óleos', 'Lubrificante')",
             "insert into REF (Numref, Ident, TipRef) values (77, 'Óleo 15W40', 'OLEOS')",
             "insert into COMPARTMOD (Modelo, Compartimento) values ('CAT', 'MOT')",
             "insert into COMPARTMODCP (Id_COMPARTMOD, NUMREF, Qtde) select max(Id_COMPARTMOD), 77, 18 from COMPARTMOD",
             "insert into ITPLANOINTERVSM (MODELO, INTERV, COMPARTIMENTO, SERVICO, HORAS) values ('CAT', 'M', 'MOT', 'LB01', 250)"})
        Executar(QString::fromUtf8(sql));
    EscolherSistema(QString::fromUtf8("Manutenção"));
    QWidget *modelos = AbrirNaArea(*principal, QStringLiteral("Tabela"), {QStringLiteral("Modelo de equipamento"), QString::fromUtf8("Edição...")},
                                   QString::fromUtf8("Modelo de equipamento: Manutenção"));
    ASSERT_NE(modelos, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Aba(modelos, QString::fromUtf8("Plano de intervenções"));
    auto *itens = modelos->findChild<QAbstractItemView *>(QStringLiteral("grdItPlanoInterv"));
    ASSERT_NE(itens, nullptr);
    // Waits for the single plan item inserted above, since the later click goes to row 0.
    ASSERT_TRUE(Esperar([itens] { return itens->model()->rowCount() == 1; })) << respostas.TextosMostrados().join(u'\n').toStdString();
    // the dialog's observation marks the component, and its OK writes the check
    respostas.Quando(
        [](QWidget *dialogo) {
            auto *lista = dialogo->findChild<QAbstractItemView *>(QStringLiteral("grdLista"));
            // A fatal assertion leaves this function, not the test around it, so the checks
            // further down still run after a failure here.
            ASSERT_NE(lista, nullptr);
            ClicarNaCelula(lista, 0, QStringLiteral("Obs"));
            Digitar(QString::fromUtf8("nível"));
            Tecla(Qt::Key_Return);
            Clicar(dialogo, QStringLiteral("OK"));
        },
        QString::fromUtf8("Verificações"));
    ClicarNaCelula(itens, 0, QString::fromUtf8("Verificações"));
    // F4 acts on the cell that the click has just made current. The function that fills the dialog
    // is already registered by then.
    Tecla(Qt::Key_F4);
    respostas.Concluir(3000);
    // The observation is reached through the component: the check's ID_Componente leads to the
    // COMPARTMODCP row of product 77. A check written for another component would not be found.
    EXPECT_EQ(Valor(QStringLiteral("select Obs from ITPLANOINTERVCP V inner join COMPARTMODCP C on C.ID = V.ID_Componente where C.NUMREF = 77")).toString(),
              QString::fromUtf8("nível"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // The cell sums up the checks by the product's description, not by its number 77.
    EXPECT_EQ(TextoDaCelula(itens, 0, QString::fromUtf8("Verificações")), QString::fromUtf8("Óleo 15W40"));
    Clicar(modelos, QStringLiteral("Fechar"));
    respostas.Concluir(300);
}

// The refusal is tested by trying to rename a machine and then reading its prefix from the
// database.
TEST_F(FrotaCadastros, PrefixoDaOrdemNaoERenomeado)
{
    // The order refers to the machine by the text 'ES-03' and not by the number 3, so a new prefix
    // would leave it naming a machine that no longer exists.
    for (const char *sql : {
             "insert into Veículo (Veículo, Descrição) values (3, 'Escavadeira')",
             "insert into EQUIPSM (Veículo, PREFIXO) values (3, 'ES-03')",
             "insert into OSINTERNASM (CODOS, TIPOOS, TIPOSV, EQUIPAMENTO, DATASOLIC) values ('2026PAT00001C', 'M', 'C', 'ES-03', '2026-03-02')",
         })
        Executar(QString::fromUtf8(sql));
    EscolherSistema(QString::fromUtf8("Manutenção"));
    QWidget *equipamento = AbrirNaArea(*principal, QStringLiteral("Cadastro"), {QStringLiteral("Equipamento"), QString::fromUtf8("Edição...")},
                                       QString::fromUtf8("Equipamento: Edição"));
    ASSERT_NE(equipamento, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(equipamento, QString::fromUtf8("Número"), QStringLiteral("3"));
    // Tab leaves the number field, and the record's data is expected in the form after that.
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    // Makes sure the existing machine was loaded before anything is changed. Otherwise the prefix
    // typed next might belong to a new record.
    ASSERT_EQ(qobject_cast<QLineEdit *>(Campo(equipamento, QStringLiteral("Prefixo")))->text(), QStringLiteral("ES-03"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(equipamento, QStringLiteral("Prefixo"), QStringLiteral("ES-99"));
    Tecla(Qt::Key_Tab);
    // The expected text has the old prefix, not the ES-99 just typed, and names the service orders
    // as what holds it.
    respostas.Mensagem(QString::fromUtf8("O prefixo ES-03 não pode ser alterado porque está em uso: ordens de serviço"));
    Clicar(equipamento, QStringLiteral("Aplicar"));
    respostas.Concluir(3000);
    EXPECT_EQ(Valor(QStringLiteral("select PREFIXO from EQUIPSM where Veículo = 3")).toString(), QStringLiteral("ES-03"));
}

}
