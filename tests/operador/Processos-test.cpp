// "Relatório" > "Processos" > "Extrato de processos": the operator types the process, searches,
// reads its documents with the running balance in the grid and writes them to the workbook he
// names; a search without the process is refused with its message.
#include "operador/Operador.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace operador;

namespace {

class ProcessosPeloMenu : public SuiteConectada {};

TEST_F(ProcessosPeloMenu, ExtratoDoProcessoNaPlanilha)
{
    for (const char *sql : {
             "insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Fornecedor Sete')",
             "insert into EVENTO (CONTAEV, DESCEVENTO) values ('101', 'Vendas'), ('201', 'Pessoal')",
             "insert into LCBA9 (CONTACC, A09_DESCST) values ('01', 'Obra A')",
             "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, Processo, DATAEMI, DATAVENC, VALOR, SITPGTO) values "
             "(7001, 'Comum', 7, 'P-1', '2026-03-02 00:00:00', '2026-04-02 00:00:00', 100, 'P'), "
             "(7002, 'Comum', 7, 'P-2', '2026-03-02 00:00:00', '2026-04-02 00:00:00', 30, 'P')",
             "insert into DOCREC (NUMINT, Tipo, CLIENTE, Processo, DATAEMI, DATAVENC, VALOR, SITPGTO, DATAPGTO, VALORPAGO) values "
             "(7101, 'Comum', null, 'P-1', '2026-03-05 00:00:00', '2026-03-06 00:00:00', 500, 'Q', '2026-03-06 10:00:00', 520)",
             "insert into DOCPAGCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (7001, '201', '01', 100), (7002, '201', '01', 30)",
             "insert into DOCRECCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (7101, '101', '01', 500)",
         })
        Executar(QString::fromUtf8(sql));
    QWidget *janela = AbrirNaArea(*principal, QString::fromUtf8("Relatório"), {QStringLiteral("Processos"), QStringLiteral("Extrato de processos")},
                                  QStringLiteral("Extrato de processos"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    respostas.Mensagem(QStringLiteral("O processo deve ser informado"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    Preencher(janela, QStringLiteral("Processo"), QStringLiteral("P-1"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    QAbstractItemView *grade = Grade(janela);
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(grade->model()->rowCount(), 2) << respostas.TextosMostrados().join(u'\n').toStdString();
    QTemporaryDir saida;
    const QString arquivo = saida.filePath(QStringLiteral("processos.xlsx"));
    Preencher(janela, QStringLiteral("Arquivo a gerar"), arquivo);
    respostas.Mensagem(QStringLiteral("gerado com sucesso"));
    Clicar(janela, QStringLiteral("Exportar"));
    respostas.Concluir(300);
    EXPECT_TRUE(respostas.TextosMostrados().join(u'\n').contains(QStringLiteral("Arquivo %1 gerado com sucesso.").arg(arquivo)))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_GT(QFileInfo(arquivo).size(), 0);
}

} // namespace
