#pragma once
// What the invoice benchmarks share: a server folder of their own, the program connected to it
// for a while, and the pieces of the sale every one of them writes.
#include "Repositorio/core/Conexao.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/ModuloDados.h"
#include "database/BancoNovo.h"
#include "database/Procedimentos.h"
#include "platform/db/Connection.h"
#include "platform/db/Param.h"
#include "platform/db/SqliteProvider.h"

#include <functional>

namespace bancada {

// A new company and general database in `pasta`; returns the connection string to them.
inline QString CriarServidorDaVenda(const QString &pasta)
{
    db::sqlite::registerProvider();
    database::RegistrarProcedimentos();
    if (qEnvironmentVariableIsEmpty("TESSELA_DICIONARIO"))
        qputenv("TESSELA_DICIONARIO", TESSELA_BENCH_DICIONARIO);
    database::CriarBancoNovo(pasta, QStringLiteral("Empresa"), QStringLiteral("Geral"), QStringLiteral("admin"), QStringLiteral("s3nha"),
                             QStringLiteral("Bench"));
    return QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa;User ID=admin;Password=s3nha").arg(pasta);
}

// The program's data module on `conexao` while it lives; the one before and its hook come back after.
struct ConexaoDaVenda {
    TModuloDados *anterior = ModuloDados;
    std::function<QStringList()> argumentos = GanchosConexao().argumentos;
    explicit ConexaoDaVenda(const QString &conexao)
    {
        if (!DicionarioIniciado())
            IniciarDicionario();
        ModuloDados = nullptr;
        GanchosConexao().argumentos = [conexao] { return QStringList{conexao}; };
        IniciarModuloDados(false, QString());
    }
    ~ConexaoDaVenda()
    {
        delete ModuloDados;
        ModuloDados = anterior;
        GanchosConexao().argumentos = argumentos;
    }
    ConexaoDaVenda(const ConexaoDaVenda &) = delete;
    ConexaoDaVenda &operator=(const ConexaoDaVenda &) = delete;
};

// The state, city, country and fiscal code the sale's client and branch stand on.
inline void InserirLugaresDaVenda(db::Connection &geral)
{
    for (const char *sql : {
             "insert into Estados (Estado, Nome) values ('SP', 'São Paulo')",
             "insert into \"Municípios\" (\"CódigoIBGE\", Cidade, UF) values (3550308, 'São Paulo', 'SP')",
             "insert into \"País\" (\"Código\", Nome) values (1058, 'Brasil')",
             "insert into CODFIS (CODFIS, DESCCOD) values ('5102', 'Venda de mercadoria adquirida de terceiros')",
         })
        geral.execute(QString::fromUtf8(sql));
}

// The sale 1001's `itens` items over the five products, all taxed alike.
inline void InserirItensDaVenda(db::Connection &c, int itens)
{
    for (int i = 1; i <= itens; ++i) {
        db::Params p;
        p.add(db::Param(QStringLiteral("I"))).setValue(i);
        p.add(db::Param(QStringLiteral("R"))).setValue(1 + i % 5);
        p.add(db::Param(QStringLiteral("Q"))).setValue(1 + i % 7);
        c.execute(QString::fromUtf8("insert into DOCRECIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, CODICMS, ALIQICMS, BASECALC, ICM, CST_PIS, BasePIS, "
                                    "\"AlíquotaPIS\", PIS, CST_COFINS, BaseCOFINS, \"AlíquotaCOFINS\", COFINS) values "
                                    "(:I, 1001, :R, :Q, 10.1, '00', 18, 10.1, 1.82, '01', 10.1, 1.65, 0.1667, '01', 10.1, 7.6, 0.7676)"),
                  p);
    }
}

} // namespace bancada
