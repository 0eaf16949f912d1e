// Two workstations changing one logged row at once, on a company made by the program: the second
// waits for the first's commit, and the log holds both changes in commit order, each under the
// login that made it, the second's former value being the first's new one.
#include "database/RegistroDeAlteracoes.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>
#include <thread>

namespace {

class DuasEstacoes : public ModuloConectado {};

TEST_F(DuasEstacoes, MesmaLinhaRegistradaNaOrdemDosCommits)
{
    ASSERT_TRUE(ModuloDados);
    db::Connection &adm = ModuloDados->EmpresaAdm;
    for (const auto &r : database::AtualizarTriggersRegistro(adm, u'F'))
        ASSERT_TRUE(r.Erro.isEmpty()) << r.Tabela.toStdString() << ": " << r.Erro.toStdString();
    adm.execute(QStringLiteral("insert into DOCPAG (NUMINT, HISTORICO) values (4001, 'inicial')"));
    const QString primeira = ModuloDados->Empresa.login();
    // the second workstation: another login on a connection of its own
    // a server's logins outlive its databases: one of this run's own
    const QString login = QStringLiteral("estacao_dois_%1").arg(QCoreApplication::applicationPid());
    const QString senha = ModuloDados->CriarLogin(login, QStringLiteral("Senha-Dois-2"));
    ModuloDados->ConcederAcessoBanco(login);
    QString texto = ModuloDados->Empresa.connectionString();
    DefinirValorConexao(texto, QStringLiteral("User ID"), login);
    DefinirValorConexao(texto, QStringLiteral("Password"), senha);
    db::Connection segunda(QStringLiteral("segunda"));
    segunda.setConnectionString(texto + QStringLiteral(";Pooling=false"));
    segunda.open();
    const QString login2 = segunda.login();
    ASSERT_NE(login2, primeira);

    db::Connection &um = ModuloDados->Empresa;
    um.beginTransaction();
    um.execute(QStringLiteral("update DOCPAG set HISTORICO = 'da primeira' where NUMINT = 4001"));
    std::string erro;
    std::thread outra([&] {
        try {
            segunda.execute(QStringLiteral("update DOCPAG set HISTORICO = 'da segunda' where NUMINT = 4001"));
        } catch (const std::exception &e) {
            erro = e.what();
        }
    });
    QThread::msleep(300); // the second is waiting on the first's lock by now
    um.commit();
    outra.join();
    ASSERT_TRUE(erro.empty()) << erro;

    db::Dataset q;
    q.setConnection(&adm);
    q.setSql(QStringLiteral("select Operador, coalesce(ValorEmString, ValorEmTexto) from RegTab where Tabela = 'DOCPAG' and idTabela = 4001 and Operacao = 'U' "
                            "and Campo = 'HISTORICO' order by ID"));
    q.open();
    QStringList linhas;
    for (; !q.eof(); q.next())
        linhas << q.field(0).asString().toLower() + u' ' + q.field(1).asString();
    EXPECT_EQ(linhas, (QStringList{primeira.toLower() + QStringLiteral(" inicial"), login2.toLower() + QStringLiteral(" da primeira")}));
}

}
