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

using namespace operador;

namespace {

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

TEST_F(OrdemDeServico, DigitadaComItensEHorasEGravada)
{
    Cadastrar();
    EscolherSistema(QString::fromUtf8("Serviços"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Ordem de serviço"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Ordem de serviço: Edição"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // the date comes from the server as the box is entered
    ClicarEm(Campo(janela, QStringLiteral("Data")));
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
    EXPECT_EQ(TextoDaCelula(itens, itens->currentIndex().row(), QString::fromUtf8("Código")), QStringLiteral("INST"));
    EXPECT_EQ(TextoDaCelula(itens, itens->currentIndex().row(), QStringLiteral("Valor total")), QStringLiteral("80,00"));
    Tecla(Qt::Key_Insert);
    const int segunda = itens->currentIndex().row();
    ClicarNaCelula(itens, segunda, QString::fromUtf8("Código"));
    Digitar(QStringLiteral("VISITA"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    ClicarNaCelula(itens, segunda, QStringLiteral("Quantidade"));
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
    EXPECT_FALSE(Valor(QStringLiteral("select Data from OrdemServico where NumOS = %1").arg(numero)).isNull());
    EXPECT_EQ(Valor(QStringLiteral("select DataHoraFinal from OrdemServico where NumOS = %1").arg(numero)).toDateTime(),
              QDateTime(QDate(2026, 5, 2), QTime(10, 30)));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from OrdemServicoit where NumOS = %1 and Quantidade = 2.5").arg(numero)).toInt(), 2);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select sum(Quantidade * Valor) from OrdemServicoit where NumOS = %1").arg(numero)).toDouble(),
                     300.0);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select Valor from OrdemServicoit where NumOS = %1 and NUMREF = 9871").arg(numero)).toDouble(), 80.0);
}

// "Movimento" > "Ordem de serviço" > "Emissão...": the PDF carries the order on the branch's
// letterhead with its taker, service, discrimination and total.
TEST_F(OrdemDeServico, EmitidaEmPdf)
{
    Cadastrar();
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
    QPointer<QWidget> aberta(janela);
    ExportarEmPdf(relatorio, pdf);
    ASSERT_TRUE(QFile::exists(pdf)) << respostas.TextosMostrados().join(u'\n').toStdString();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished());
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    for (const char *trecho : {"ORDEM DE SERVIÇOS", "N: 7701", "Emitida em:", "02/05/2026", "Matriz das Redes", "TOMADOR DE SERVIÇOS",
                               "Cliente da OS", "Instalação de rede", "Cabos e tomadas", "VALOR TOTAL DOS SERVIÇOS", "Portão lateral"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(trecho))) << trecho << "\n" << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("R$ 160"))) << texto.toStdString();
    if (aberta && aberta->isVisible())
        Clicar(aberta, QStringLiteral("Fechar"));
    respostas.Concluir();
}

} // namespace
