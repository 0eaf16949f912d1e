/*
 * Reads which databases belong to the partner company and attaches them to a session under one
 * name. LerBancoParceiro only collects the settings; AnexarBancoParceiro checks them and chooses
 * between schemas on a PostgreSQL server and SQLite files in the partner's folder. A partner that
 * is not configured is attached with an empty list.
 */
#include "Repositorio/core/BancoParceiro.h"

#include "Repositorio/core/Conexao.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"
#include "platform/db/SqliteServer.h"
#include "platform/settings/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

TBancoParceiro LerBancoParceiro(const QString &arquivo, const QString &secaoDoArquivo)
{
    const settings::IniFile ini(arquivo.isEmpty()
                                    ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tessela.instalacao.ini"))
                                    : arquivo);
    const QString secao = secaoDoArquivo;
    TBancoParceiro p;
    p.Pasta = ini.value(secao, QStringLiteral("Pasta")).trimmed();
    p.Banco = ini.value(secao, QStringLiteral("Banco")).trimmed();
    p.BancoGeral = ini.value(secao, QStringLiteral("BancoGeral")).trimmed();
    // A relative folder counts from the folder of the ini file, not from the process's current
    // directory.
    if (!p.Pasta.isEmpty() && QDir::isRelativePath(p.Pasta))
        p.Pasta = QDir(QFileInfo(ini.path()).absolutePath()).absoluteFilePath(p.Pasta);
    return p;
}

void AnexarBancoParceiro(db::Connection &conexao, const TBancoParceiro &parceiro, const QString &nome)
{
    db::Session &sessao = conexao.session();
    // Pasta plays no part on PostgreSQL: there an empty Banco alone means no partner.
    if (ObterValorConexao(conexao.connectionString(), QStringLiteral("Provider")).trimmed().compare(u"PostgreSQL", Qt::CaseInsensitive) == 0) {
        // on a PostgreSQL server the partner's databases are schemas of the same server
        if (parceiro.Banco.trimmed().isEmpty()) {
            sessao.attachPartner(nome, {});
            return;
        }
        QStringList bancos{parceiro.Banco.trimmed()};
        if (!parceiro.BancoGeral.trimmed().isEmpty() && parceiro.BancoGeral.trimmed().compare(parceiro.Banco.trimmed(), Qt::CaseInsensitive) != 0)
            bancos << parceiro.BancoGeral.trimmed();
        sessao.attachPartner(nome, bancos);
        return;
    }
    if (!parceiro.Configurado()) {
        sessao.attachPartner(nome, {});
        return;
    }
    if (parceiro.Banco.isEmpty())
        throw db::Error(QStringLiteral("Informe em [BancoParceiro] Banco o banco de dados da empresa parceira."));
    const db::sqlite::Server servidor(parceiro.Pasta);
    // Checks that the database exists before giving its path, so a wrong name raises an error
    // naming the database and the folder.
    auto arquivo = [&](const QString &banco) {
        if (!servidor.hasDatabase(banco))
            throw db::Error(QStringLiteral("O banco de dados \"%1\" da empresa parceira não existe em \"%2\".")
                                .arg(banco, QDir::toNativeSeparators(parceiro.Pasta)));
        return servidor.databaseFile(banco);
    };
    const QString empresa = arquivo(parceiro.Banco);
    if (!parceiro.BancoGeral.isEmpty()) {
        const QStringList arquivos{empresa};
        // The general database may be the company's own: "Loja" and "LOJA" count as one and are
        // attached once.
        sessao.attachPartner(nome, parceiro.BancoGeral.compare(parceiro.Banco, Qt::CaseInsensitive) == 0
                                                       ? arquivos
                                                       : arquivos + QStringList{arquivo(parceiro.BancoGeral)});
        return;
    }
    // The company is attached alone first because the query below reads PEMPRESA through that
    // name. Geral holds a connection string whose Initial Catalog names the general database.
    sessao.attachPartner(nome, {empresa});
    try {
        // the general database the partner's own program uses, in its own folder
        const db::Rowset r = sessao.queryNative(conexao, QStringLiteral("SELECT Geral FROM \"%1\".PEMPRESA").arg(nome));
        const QString geral = r.rows.empty()
                                  ? QString()
                                  : ObterValorConexao(r.rows.front().value(0).toString(), QStringLiteral("Initial Catalog")).trimmed();
        // With no general database named, or the same one, the first attachment stands. Otherwise
        // both are attached, and a missing general file ends in the catch below, which empties the
        // attachment and passes the error on.
        if (!geral.isEmpty() && geral.compare(parceiro.Banco, Qt::CaseInsensitive) != 0)
            sessao.attachPartner(nome, {empresa, arquivo(geral)});
    } catch (...) {
        // half a partner would answer some of its names only
        sessao.attachPartner(nome, {});
        throw;
    }
}
