// The mechanic's foreman opens "Corretiva padrão...", types the request date and the machine,
// includes the order with "Incluir OS", and finds it again in "Cadastro" > "Ordem de Serviço" >
// "Edição..." by its number; there he edits a service of an order and chooses what it checks
// from the item's "Verificações" box. With the single-item layout the order's one service is
// typed on its page and saved with it.
#include "operador/Operador.h"

#include "Repositorio/core/Personalizacao.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

using namespace operador;

namespace {

// Works the maintenance order windows as an operator would and checks with SQL what reached the
// database. Each test inserts its own yard, model, machine and meter reading, chooses the system
// "Manutenção", opens its windows by menu path and fills them by label, button and key. The
// fixture adds nothing to SuiteConectada, so the tests share only what that base gives them.
// Several queries read OSINTERNASM with no filter or with max(NUMOS), so they count on no other
// orders being in the table.
class EdicaoDeOS : public SuiteConectada {};

TEST_F(EdicaoDeOS, CorretivaIncluidaEEncontrada)
{
    // The machine is two rows tied by Veículo 1: Veículo gives its place PAT and its meter unit,
    // EQUIPSM the prefix CR-01 that is typed later. Table and column names carry accents too, so
    // the text has to be decoded as UTF-8 before it is executed.
    for (const char *sql : {
             "insert into LOCAL (LOCAL, DESCLOC, FILIAL, eOficina) values ('PAT', 'Pátio', '01', 'N'), ('OF1', 'Oficina', '01', 'S')",
             "insert into MODELOSM (CODIGO, DESCRICAO, Ativo, Seqüência) values ('CAT', 'Carregadeira', 'S', 'Hora')",
             "insert into Veículo (Veículo, Descrição, MODELO, UnidadeMedidor, Local, Situação) values (1, 'Carregadeira 1', 'CAT', 'H', 'PAT', 'Ativo')",
             "insert into EQUIPSM (Veículo, PREFIXO, MODELO) values (1, 'CR-01', 'CAT')",
             "insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Operação) values (1, '2026-03-01', 300, 300, 'Leitura')",
         })
        Executar(QString::fromUtf8(sql));
    EscolherSistema(QString::fromUtf8("Manutenção"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"),
                                  {QString::fromUtf8("Ordem de serviço"), QStringLiteral("Corretiva"), QString::fromUtf8("Corretiva padrão...")},
                                  QString::fromUtf8("Ordem de serviço corretiva: Edição"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The request is dated the day after the meter reading of 2026-03-01, so that reading already
    // exists for the order to use.
    Preencher(janela, QStringLiteral("Data"), QStringLiteral("02/03/2026"));
    Tecla(Qt::Key_Tab);
    Preencher(janela, QStringLiteral("Equipamento"), QStringLiteral("CR-01"));
    Tecla(Qt::Key_Tab);
    Clicar(janela, QStringLiteral("Incluir OS"));
    respostas.Concluir(300);
    // The expected code carries the year of the typed date, the machine's own PAT rather than the
    // workshop OF1, and a final C like its TIPOSV. In SQL Server a null joined with + makes the
    // whole text null by default, so one column left empty is enough to fail the comparison.
    EXPECT_EQ(Valor(QStringLiteral("select CODOS + '/' + TIPOSV + '/' + Local from OSINTERNASM where EQUIPAMENTO = 'CR-01'")).toString(),
              QStringLiteral("2026PAT00001C/C/PAT"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // No meter value was typed: the 300 has to come from the reading inserted above. Medidor and
    // Acumulado are both 300 there, so the check holds for either of them.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select MARCSOLIC from OSINTERNASM")).toDouble(), 300);
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir(300);

    QWidget *edicao = AbrirNaArea(*principal, QStringLiteral("Cadastro"), {QString::fromUtf8("Ordem de Serviço"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Ordem de serviço: Edição"));
    ASSERT_NE(edicao, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    ClicarEm(edicao->findChild<QLineEdit *>(QStringLiteral("edtBuscarOS")));
    // The search is by NUMOS, not by the long code. The order just included is expected to be
    // number 1, which needs a numbering that starts afresh for this test.
    Digitar(QStringLiteral("1"));
    Tecla(Qt::Key_Return);
    respostas.Concluir(300);
    // The title joins the code with the number searched, so a match shows that the search brought
    // this order and not just any page.
    EXPECT_EQ(edicao->findChild<QTabWidget *>(QStringLiteral("pgcOS"))->tabText(0), QString::fromUtf8("OS 2026PAT00001C (nº 1)"));
    Clicar(edicao, QStringLiteral("Fechar"));
    respostas.Concluir(300);
}

TEST_F(EdicaoDeOS, VerificacoesDoItemEscolhidas)
{
    // One component must be reachable from the item: CR-01 is of model CAT, COMPARTMOD ties CAT to
    // the compartment MOT, COMPARTMODCP gives that pair the oil 77, and the item names MOT. The
    // selects with max() pick up the number the database gave to the row just inserted, so each
    // must stay right after its parent row.
    for (const char *sql : {
             "insert into LOCAL (LOCAL, DESCLOC, FILIAL, eOficina) values ('PAT', 'Pátio', '01', 'N')",
             "insert into MODELOSM (CODIGO, DESCRICAO, Ativo, Seqüência) values ('CAT', 'Carregadeira', 'S', 'Hora')",
             "insert into Veículo (Veículo, Descrição, MODELO, UnidadeMedidor, Local, Situação) values (1, 'Carregadeira 1', 'CAT', 'H', 'PAT', 'Ativo')",
             "insert into EQUIPSM (Veículo, PREFIXO, MODELO) values (1, 'CR-01', 'CAT')",
             "insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Operação) values (1, '2026-03-01', 300, 300, 'Leitura')",
             "insert into IntMan (Ordem, Descrição, Tipo, Compartimento, Parada) values ('M', 'Motor', 'Genérica', 'S', 'S')",
             "insert into TABSER (CODIGO, DESCRICAO, Tipo, TIPO_GRUPO) values ('LB05', 'Troca de óleo do motor', 'Lubrificação', 'Lubrificante')",
             "insert into COMPARTSM (CODIGO, DESCRICAO) values ('MOT', 'Motor')",
             "insert into TIPREF (TIPREF, DESCTIPO, Tipo) values ('OLEOS', 'Óleos', 'Lubrificante')",
             "insert into REF (Numref, Ident, Unidade, TipRef) values (77, 'Óleo 15W40', 'L', 'OLEOS')",
             "insert into COMPARTMOD (Modelo, Compartimento) values ('CAT', 'MOT')",
             "insert into COMPARTMODCP (Id_COMPARTMOD, NUMREF, Qtde, Inativo) select max(Id_COMPARTMOD), 77, 18, 'N' from COMPARTMOD",
             "insert into OSINTERNASM (CODOS, TIPOOS, TIPOSV, EQUIPAMENTO, DATASOLIC, Local) values "
             "('2026PAT00001P', 'A', 'P', 'CR-01', '2026-03-02', 'PAT')",
             "insert into ITOSINTERNASM (NUMOS, ITEM, CODSERVICO, TIPO, TIPOITEMOS, COMPARTIMENTO, STATUS) "
             "select max(NUMOS), 1, 'LB05', 'P', 'M', 'MOT', 'P' from OSINTERNASM",
         })
        Executar(QString::fromUtf8(sql));
    EscolherSistema(QString::fromUtf8("Manutenção"));
    QWidget *edicao = AbrirNaArea(*principal, QStringLiteral("Cadastro"), {QString::fromUtf8("Ordem de Serviço"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Ordem de serviço: Edição"));
    ASSERT_NE(edicao, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    ClicarEm(edicao->findChild<QLineEdit *>(QStringLiteral("edtBuscarOS")));
    // The insert left NUMOS to the database, so the number is read back instead of being assumed.
    Digitar(Valor(QStringLiteral("select max(NUMOS) from OSINTERNASM")).toString());
    Tecla(Qt::Key_Return);
    respostas.Concluir(300);
    Aba(edicao, QStringLiteral("Itens"));
    auto *itens = edicao->findChild<QAbstractItemView *>(QStringLiteral("grdItensOS"));
    ASSERT_NE(itens, nullptr);
    // Waits for the item's row, because the click that follows needs a row 0 to land on.
    ASSERT_TRUE(Esperar([itens] { return itens->model()->rowCount() == 1; })) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The click makes the item the current row before "Editar" is pressed.
    ClicarNaCelula(itens, 0, QStringLiteral("Item"));
    Clicar(edicao, QStringLiteral("Editar"));
    respostas.Concluir(300);
    // With order number 1 the title reads "Ordem de Serviço 2026PAT00001P (nº 1) para o
    // equipamento CR-01 Carregadeira 1": code, number, prefix and description all come from the
    // inserted rows.
    const QString titulo = QString::fromUtf8("Ordem de Serviço 2026PAT00001P (nº %1) para o equipamento CR-01 Carregadeira 1")
                               .arg(Valor(QStringLiteral("select max(NUMOS) from OSINTERNASM")).toString());
    QWidget *item = nullptr;
    // The condition also stores the window it finds in item, so once the wait succeeds item is not
    // null. If the wait fails, the ASSERT leaves the test before item is used.
    ASSERT_TRUE(Esperar([&] { return (item = JanelaAberta(*principal, titulo)) != nullptr; })) << respostas.TextosMostrados().join(u'\n').toStdString();

    // the box's button opens the dialog; an observation marks the component and OK writes it
    respostas.Quando(
        [](QWidget *dialogo) {
            // This answer is registered before the click on the box, since that click is what
            // opens the dialog. A failed ASSERT in here returns from the lambda alone, which must
            // therefore return void; the test itself goes on to the checks below.
            auto *lista = dialogo->findChild<QAbstractItemView *>(QStringLiteral("grdLista"));
            ASSERT_NE(lista, nullptr);
            ClicarNaCelula(lista, 0, QStringLiteral("Obs"));
            Digitar(QString::fromUtf8("nível"));
            // Enter ends the edit of the cell, so the observation is in the list before OK is
            // pressed.
            Tecla(Qt::Key_Return);
            Clicar(dialogo, QStringLiteral("OK"));
        },
        QString::fromUtf8("Verificações"));
    // The cast gives null both when no field has this label and when the field is not a combo box;
    // the labels found are then printed to tell the two apart.
    auto *caixa = qobject_cast<QComboBox *>(Campo(item, QString::fromUtf8("Verificações")));
    ASSERT_NE(caixa, nullptr) << Rotulos(item).join(u'\n').toStdString();
    ClicarEm(caixa);
    respostas.Concluir(3000);
    // The join goes through the component to product 77, so the observation has to be stored
    // against the oil and not merely somewhere in the table.
    EXPECT_EQ(Valor(QStringLiteral("select V.Obs from ITOSINTERNACP V inner join COMPARTMODCP C on C.ID = V.ID_Componente where C.NUMREF = 77")).toString(),
              QString::fromUtf8("nível"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // The box shows the name of the component checked, the Ident of product 77, and not the
    // observation typed for it.
    EXPECT_EQ(caixa->currentText(), QString::fromUtf8("Óleo 15W40"));
    Clicar(item, QStringLiteral("Fechar"));
    respostas.Concluir(300);
    Clicar(edicao, QStringLiteral("Fechar"));
    respostas.Concluir(300);
}


// Installation option 12: "Corretiva padrão..." shows the order's one service on its page; an
// order without it is refused, then group, service and requester typed include the order with
// its service.
TEST_F(EdicaoDeOS, CorretivaDeUmServico)
{
    // AP01 belongs to group G1, so the group and the service typed later agree. The requester is
    // three rows under the number 7: the person, the class 'Funcionário' and the function
    // 'REQUISITANTE'.
    for (const char *sql : {
             "insert into LOCAL (LOCAL, DESCLOC, FILIAL, eOficina) values ('PAT', 'Pátio', '01', 'N'), ('OF1', 'Oficina', '01', 'S')",
             "insert into MODELOSM (CODIGO, DESCRICAO, Ativo, Seqüência) values ('CAT', 'Carregadeira', 'S', 'Hora')",
             "insert into Veículo (Veículo, Descrição, MODELO, UnidadeMedidor, Local, Situação) values (1, 'Carregadeira 1', 'CAT', 'H', 'PAT', 'Ativo')",
             "insert into EQUIPSM (Veículo, PREFIXO, MODELO) values (1, 'CR-01', 'CAT')",
             "insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Operação) values (1, '2026-03-01', 300, 300, 'Leitura')",
             "insert into GrupoServ (CODIGO, DESCRICAO) values ('G1', 'Mecânica')",
             "insert into TABSER (CODIGO, DESCRICAO, Tipo, GrupoServ) values ('AP01', 'Aperto', 'Revisão', 'G1')",
             // the requester typed below, of the branch of the workshop
             "insert into CADASTRO (NUMCAD, NOMECAD, Inativo) values (7, 'Ana', 'N')",
             "insert into CLASSCAD (NUMCAD, Classe) values (7, 'Funcionário')",
             "insert into Funcionário (NUMFUN, Função, filial) values (7, 'REQUISITANTE', '01')",
         })
        Executar(QString::fromUtf8(sql));
    EscolherSistema(QString::fromUtf8("Manutenção"));
    // The option is turned on before the window opens, so the page with the single service is
    // there from the start.
    DefinirPersonalizacaoCliente(12, true);
    // The destructor turns the option off on every return from the test, a failed ASSERT included,
    // so that the tests after this one don't run with it on.
    struct Desligar {
        ~Desligar() { DefinirPersonalizacaoCliente(12, false); }
    } desligar;
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"),
                                  {QString::fromUtf8("Ordem de serviço"), QStringLiteral("Corretiva"), QString::fromUtf8("Corretiva padrão...")},
                                  QString::fromUtf8("Ordem de serviço corretiva: Edição"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QStringLiteral("Data"), QStringLiteral("02/03/2026"));
    Tecla(Qt::Key_Tab);
    Preencher(janela, QStringLiteral("Equipamento"), QStringLiteral("CR-01"));
    Tecla(Qt::Key_Tab);
    // The expected message is registered before the click that brings it up.
    respostas.Mensagem(QString::fromUtf8("É preciso informar o serviço que será executado."));
    Clicar(janela, QStringLiteral("Incluir OS"));
    respostas.Concluir(1000);
    // The refusal must come before anything is written: not even an order without items may
    // remain.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from OSINTERNASM")).toInt(), 0);

    // The window stayed open after the refusal, so only the missing fields are typed; the date and
    // the machine are those of the first attempt.
    Preencher(janela, QStringLiteral("Solicitante"), QStringLiteral("7"));
    Tecla(Qt::Key_Tab);
    Preencher(janela, QString::fromUtf8("Grupo de Serviços"), QStringLiteral("G1"));
    Tecla(Qt::Key_Tab);
    Preencher(janela, QString::fromUtf8("Serviço"), QStringLiteral("AP01"));
    Tecla(Qt::Key_Tab);
    Clicar(janela, QStringLiteral("Incluir OS"));
    respostas.Concluir(300);
    // The inner join gives no row if the order was saved without its service. The item's TIPO is
    // expected to be C, like the order's TIPOSV, although the service itself was inserted with
    // Tipo 'Revisão'.
    EXPECT_EQ(Valor(QStringLiteral("select o.TIPOSV + '/' + i.CODSERVICO + '/' + i.TIPO from OSINTERNASM o inner join ITOSINTERNASM i on i.NUMOS = o.NUMOS "
                                   "where o.EQUIPAMENTO = 'CR-01'"))
                  .toString(),
              QStringLiteral("C/AP01/C"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir(300);
}

}
