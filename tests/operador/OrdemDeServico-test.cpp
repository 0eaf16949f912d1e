// The services system's service orders: one typed from the menu with its items and times and
// saved, one printed to a PDF, and a service invoice that bills two of them through "Buscar OS".
#include "operador/Operador.h"

#include "Repositorio/reports/RelatorioBase.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QTableWidget>

#include <tuple>

using namespace operador;

namespace {

// These tests share one set of register data, which each of them inserts through `Cadastrar`
// before opening a window. The two services are chosen to behave differently: 9871 brings its
// value of 80 along, while 9872 has a null value, so a price for it has to come from the order.
class OrdemDeServico : public SuiteConectada {
protected:
    // A customer, a technician and two services, one with a value of its own.
    void Cadastrar()
    {
        Executar(QString::fromUtf8(
            "insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) values (511, 'Cliente da OS', 'N'), (512, 'Técnico da OS', 'N')\n"
            "insert into TabelasQVR..CLASSCAD (NUMCAD, Classe) values (511, 'Cliente'), (512, 'Funcionário')\n"
            "insert into CLIENTE (CLIENTE) values (511)\n"
            "insert into REF (NUMREF, CODREF, IDENT, Tipo, Inativo, Valorserv) values (9871, 'INST', 'Instalação de rede', 'S', 'N', 80), "
            "(9872, 'VISITA', 'Visita técnica', 'S', 'N', null)"));
    }
};

// The order is built the way a user would do it, with one item entered by number and one by code,
// so the lookup is tried in both directions. The quantities typed at first are placeholders that
// the "Encerrada em" label later replaces with the hours worked.
TEST_F(OrdemDeServico, DigitadaComItensEHorasEGravada)
{
    Cadastrar();
    EscolherSistema(QString::fromUtf8("Serviços"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Ordem de serviço"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Ordem de serviço: Edição"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // the date comes from the server as the box is entered
    ClicarEm(Campo(janela, QStringLiteral("Data")));
    // The start and end are two and a half hours apart, from 08:00 to 10:30. That is where the
    // quantity of 2.5 checked at the end comes from.
    PreencherEmOrdem(janela, {{QStringLiteral("Cliente"), QStringLiteral("511")},
                              {QString::fromUtf8("Responsável"), QStringLiteral("512")},
                              {QStringLiteral("Contato"), QStringLiteral("Portaria")},
                              {QStringLiteral("Iniciada em"), QStringLiteral("02/05/2026 08:00")},
                              {QStringLiteral("Encerrada em"), QStringLiteral("02/05/2026 10:30")}});
    QAbstractItemView *itens = Grade(janela, 0);
    ASSERT_NE(itens, nullptr);
    // one service by its number, which brings its value; one by its code, valued by hand
    ClicarEm(itens);
    Tecla(Qt::Key_Insert);
    ClicarNaCelula(itens, itens->currentIndex().row(), QString::fromUtf8("Serviço"));
    Digitar(QStringLiteral("9871"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    ClicarNaCelula(itens, itens->currentIndex().row(), QStringLiteral("Quantidade"));
    Digitar(QStringLiteral("1"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    // Neither the code nor the total was typed. The number 9871 must bring the code INST and the
    // value 80, and 1 x 80 gives the total shown.
    EXPECT_EQ(TextoDaCelula(itens, itens->currentIndex().row(), QString::fromUtf8("Código")), QStringLiteral("INST"));
    EXPECT_EQ(TextoDaCelula(itens, itens->currentIndex().row(), QStringLiteral("Valor total")), QStringLiteral("80,00"));
    Tecla(Qt::Key_Insert);
    // The row is remembered because the later steps move through cells and check this line again,
    // and must not depend on where the cursor has gone in the meantime.
    const int segunda = itens->currentIndex().row();
    ClicarNaCelula(itens, segunda, QString::fromUtf8("Código"));
    Digitar(QStringLiteral("VISITA"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    ClicarNaCelula(itens, segunda, QStringLiteral("Quantidade"));
    // After the quantity, Tab moves on to the value cell, so the second text typed is the price of
    // 40 that this service lacks in the register.
    for (const QString &v : {QStringLiteral("1"), QStringLiteral("40")}) {
        Digitar(v);
        Tecla(Qt::Key_Tab);
    }
    respostas.Concluir(300);
    EXPECT_EQ(TextoDaCelula(itens, segunda, QString::fromUtf8("Serviço")), QStringLiteral("9872"));
    EXPECT_EQ(TextoDaCelula(itens, segunda, QString::fromUtf8("Identificação")), QString::fromUtf8("Visita técnica"));
    // "Encerrada em": two and a half hours on every item
    auto *encerrada = janela->findChild<QLabel *>(QStringLiteral("lblEncerradaEm"));
    ASSERT_TRUE(encerrada && encerrada->isVisible());
    ClicarEm(encerrada);
    respostas.Concluir(300);
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(1000);
    const int numero = Valor(QStringLiteral("select max(NumOS) from OrdemServico where Cliente = 511")).toInt();
    ASSERT_GT(numero, 0) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select Responsavel from OrdemServico where NumOS = %1").arg(numero)).toInt(), 512);
    EXPECT_EQ(Valor(QStringLiteral("select Contato from OrdemServico where NumOS = %1").arg(numero)).toString(), QStringLiteral("Portaria"));
    // The date came from the server's clock, so its value can't be known beforehand and only its
    // presence is checked.
    EXPECT_FALSE(Valor(QStringLiteral("select Data from OrdemServico where NumOS = %1").arg(numero)).isNull());
    EXPECT_EQ(Valor(QStringLiteral("select DataHoraFinal from OrdemServico where NumOS = %1").arg(numero)).toDateTime(),
              QDateTime(QDate(2026, 5, 2), QTime(10, 30)));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from OrdemServicoit where NumOS = %1 and Quantidade = 2.5").arg(numero)).toInt(), 2);
    // Both quantities must have been replaced before the save: 2.5 x 80 + 2.5 x 40 = 200 + 100 =
    // 300. With the quantities of 1 typed at first the sum would be only 120.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select sum(Quantidade * Valor) from OrdemServicoit where NumOS = %1").arg(numero)).toDouble(),
                     300.0);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select Valor from OrdemServicoit where NumOS = %1 and NUMREF = 9871").arg(numero)).toDouble(), 80.0);
}

// "Movimento" > "Ordem de serviço" > "Emissão...": the PDF carries the order on the branch's
// letterhead with its taker, service, discrimination and total.
TEST_F(OrdemDeServico, EmitidaEmPdf)
{
    Cadastrar();
    // The branch and the location are inserted only when they don't exist yet. The update then
    // reaches the branch through location '001', so the letterhead name is known whichever branch
    // that location already belonged to. It has to follow the inserts, and the order comes last
    // with a total of 2 x 80 = 160.
    Executar(QString::fromUtf8(
        "insert into FILIAL (FILIAL, DESCFIL, RaizCNPJ, ESTAB) select '001', 'Matriz', '12345678', '000190' "
        "where not exists (select 1 from FILIAL where FILIAL = '001')\n"
        "insert into LOCAL (LOCAL, DESCLOC, FILIAL) select '001', 'Depósito', '001' where not exists (select 1 from LOCAL where LOCAL = '001')\n"
        "update FILIAL set DESCFIL = 'Matriz das Redes' where FILIAL = (select FILIAL from LOCAL where LOCAL = '001')\n"
        "insert into OrdemServico (NumOS, Cliente, Responsavel, Data, Local, \"Observações\", \"Situação\") values "
        "(7701, 511, 512, '2026-05-02', '001', 'Portão lateral', 'Ativa')\n"
        "insert into OrdemServicoit (NumOS, NUMREF, Quantidade, Valor, Complemento) values (7701, 9871, 2, 80, 'Cabos e tomadas')"));
    EscolherSistema(QString::fromUtf8("Serviços"));
    QWidget *janela = Abrir(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Ordem de serviço"), QString::fromUtf8("Emissão...")},
                            QString::fromUtf8("Emissão de ordem de Serviço"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    auto *relatorio = qobject_cast<TRelatorioBase *>(janela);
    ASSERT_NE(relatorio, nullptr);
    Ativar(janela);
    const QString pasta = tmp.caminho(QStringLiteral("os"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString pdf = QDir(pasta).filePath(QStringLiteral("OS.pdf"));
    // The window may already be gone after the export, so it is watched through a QPointer and
    // "Fechar" is clicked only if it still exists and is visible.
    QPointer<QWidget> aberta(janela);
    ExportarEmPdf(relatorio, pdf);
    ASSERT_TRUE(QFile::exists(pdf)) << respostas.TextosMostrados().join(u'\n').toStdString();
    const QString texto = TextoDoPdf(pdf);
    // Each passage has its own EXPECT, so one run reports every text absent from the page and
    // prints the whole extracted text with it.
    for (const char *trecho : {"ORDEM DE SERVIÇOS", "N: 7701", "Emitida em:", "02/05/2026", "Matriz das Redes", "TOMADOR DE SERVIÇOS",
                               "Cliente da OS", "Instalação de rede", "Cabos e tomadas", "VALOR TOTAL DOS SERVIÇOS", "Portão lateral"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(trecho))) << trecho << "\n" << texto.toStdString();
    // The text stops before the cents, so the check holds however they are printed.
    EXPECT_TRUE(texto.contains(QStringLiteral("R$ 160"))) << texto.toStdString();
    if (aberta && aberta->isVisible())
        Clicar(aberta, QStringLiteral("Fechar"));
    respostas.Concluir();
}

// "Movimento" > "Nota de serviço" > "Venda...": "Buscar OS" lists the customer's executed
// orders; two ticked become the invoice's links and its items, and the save keeps them.
TEST_F(OrdemDeServico, BuscarOSNaNotaDeServico)
{
    Cadastrar();
    // The first two orders have start and end times and the third has none. Their items are worth
    // 2 x 80 + 1 x 20 = 180 for 7711 and 1 x 40 for 7712, which gives the 220 that the invoice
    // must reach.
    Executar(QString::fromUtf8(
        "insert into FILIAL (FILIAL, DESCFIL, ESTADO) select '001', 'Matriz', 'SP' where not exists (select 1 from FILIAL where FILIAL = '001')\n"
        "insert into LOCAL (LOCAL, DESCLOC, FILIAL) select '001', 'Depósito', '001' where not exists (select 1 from LOCAL where LOCAL = '001')\n"
        "insert into EVENTO (CONTAEV, DESCEVENTO) values ('1', 'Serviços prestados')\n"
        "insert into LCBA9 (CONTACC, A09_DESCST) values ('ADM', 'Administração')\n"
        "insert into OrdemServico (NumOS, Cliente, Responsavel, Data, DataHoraInicial, DataHoraFinal, \"Situação\") values "
        "(7711, 511, 512, '2026-05-02', '2026-05-02 08:00:00', '2026-05-02 10:00:00', 'Ativa'), "
        "(7712, 511, 512, '2026-05-03', '2026-05-03 08:00:00', '2026-05-03 09:00:00', 'Ativa'), "
        "(7713, 511, 512, '2026-05-04', null, null, 'Ativa')\n"
        "insert into OrdemServicoit (NumOS, NUMREF, Quantidade, Valor) values (7711, 9871, 2, 80), (7711, 9872, 1, 20), (7712, 9872, 1, 40)"));
    EscolherSistema(QString::fromUtf8("Serviços"));
    Menu(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Nota de serviço"), QStringLiteral("Venda...")});
    respostas.Concluir(500);
    QMdiSubWindow *sub = JanelaDaArea(*principal);
    ASSERT_NE(sub, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    QWidget *nota = sub->widget();
    for (const auto &[rotulo, texto] : {std::pair{QString::fromUtf8("Emissão"), QStringLiteral("05/05/2026")},
                                        std::pair{QStringLiteral("Local"), QStringLiteral("001")},
                                        std::pair{QStringLiteral("Cliente"), QStringLiteral("511")},
                                        std::pair{QString::fromUtf8("Histórico"), QStringLiteral("Serviços de maio")}}) {
        // The fields are left one at a time and the pending work finishes after each, because the
        // later steps rely on what a field brings along, such as the customer whose orders are
        // listed.
        Preencher(nota, rotulo, texto);
        Tecla(Qt::Key_Tab);
        respostas.Concluir(300);
    }
    auto *buscar = nota->findChild<QLabel *>(QStringLiteral("lblBuscarOS"));
    ASSERT_TRUE(buscar && buscar->isVisible());
    EXPECT_EQ(buscar->text(), QStringLiteral("Buscar OS"));
    respostas.Quando(
        [](QWidget *janela) {
            EXPECT_EQ(janela->windowTitle(), QString::fromUtf8("Ordens de serviço abertas"));
            auto *lista = janela->findChild<QTableWidget *>(QStringLiteral("grdOSs"));
            ASSERT_NE(lista, nullptr);
            // the customer's three active orders, by date
            ASSERT_EQ(lista->rowCount(), 3);
            for (int linha : {0, 1}) {
                ClicarNaCelula(lista, linha, QStringLiteral("OS"));
                ClicarNaCelula(lista, linha, QStringLiteral("V"));
                // The click on the cell may already have ticked the box. Space would then clear it
                // again, so it is pressed only when the box is still unticked.
                if (lista->item(linha, 0)->checkState() != Qt::Checked)
                    Tecla(Qt::Key_Space);
                EXPECT_EQ(lista->item(linha, 0)->checkState(), Qt::Checked) << linha;
            }
            EXPECT_EQ(TextoDaCelula(lista, 0, QStringLiteral("OS")), QStringLiteral("7711"));
            // The hours are the sum of the item quantities, 2 + 1 = 3, and not the time between
            // start and end, which for order 7711 is two hours.
            EXPECT_EQ(TextoDaCelula(lista, 0, QStringLiteral("Horas")), QStringLiteral("3,0"));
            Clicar(janela, QStringLiteral("OK"));
        },
        QStringLiteral("as ordens abertas"));
    ClicarEm(buscar);
    respostas.Concluir(2000);
    auto *itens = nota->findChild<QAbstractItemView *>(QStringLiteral("dbgDocfinit"));
    ASSERT_NE(itens, nullptr);
    // one item per order item, in the list's order
    ASSERT_EQ(itens->model()->rowCount(), 3) << respostas.TextosMostrados().join(u'\n').toStdString();
    Aba(nota, QString::fromUtf8("Classificação"));
    // The category and the cost centre each receive the whole 220,00. They are two separate
    // breakdowns of the same total, so the amounts are not shared between the grids.
    for (const auto &[grade, coluna, codigo] : {std::tuple{"grdDocpagev", "Categoria", "1"}, std::tuple{"grdDocpagcc", "Centro de custo", "ADM"}}) {
        auto *g = nota->findChild<QAbstractItemView *>(QString::fromLatin1(grade));
        ASSERT_NE(g, nullptr) << grade;
        ClicarEm(g);
        Tecla(Qt::Key_Insert);
        ClicarNaCelula(g, g->currentIndex().row(), QString::fromLatin1(coluna));
        for (const QString &v : {QString::fromLatin1(codigo), QStringLiteral("220,00")}) {
            Digitar(v);
            Tecla(Qt::Key_Tab);
        }
        respostas.Concluir(300);
    }
    Clicar(nota, QStringLiteral("Aplicar"));
    respostas.Concluir(3000);
    // This subquery is used as a single value in the checks below. The assertion right after it
    // makes sure that exactly one document has this history, since more than one would make those
    // queries fail.
    const QString doc = QStringLiteral("(select NUMINT from DOCREC where HISTORICO = 'Serviços de maio')");
    ASSERT_EQ(Valor(QStringLiteral("select count(*) from DOCREC where HISTORICO = 'Serviços de maio'")).toInt(), 1)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select CLIENTE from DOCREC where NUMINT = %1").arg(doc)).toInt(), 511);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCRECos where idDOCREC = %1 and idOS in (7711, 7712)").arg(doc)).toInt(), 2);
    // Order 7713 was listed but not ticked, so it must stay unlinked and remain free for another
    // invoice.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCRECos where idOS = 7713")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCRECIT where NUMINT = %1").arg(doc)).toInt(), 3);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select sum(QTDE * VALOR) from DOCRECIT where NUMINT = %1").arg(doc)).toDouble(), 220.0);
    // Service 9872 is in both orders, at 20 and at 40. It must appear as two lines, because the
    // items are carried over one by one and not merged by service.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCRECIT where NUMINT = %1 and NUMREF = 9872").arg(doc)).toInt(), 2);
    Clicar(nota, QStringLiteral("Fechar"));
    respostas.Concluir(500);
}

} // namespace
