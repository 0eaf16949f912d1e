// Generating the NF-e of a sale of 990 items from the issuing desk's step (the document read,
// its items and products, the text built, the record updated and its file written, in one
// transaction), beside the same statements read raw by the engine and the same record and file
// written.
#include "bench/Piso.h"
#include "bench/VendaDaBancada.h"
#include "database/procedures/Numeracao.h"
#include "nfe/geracao/GeracaoDaNota.h"
#include "platform/db/Connection.h"
#include "platform/db/Param.h"
#include "platform/db/SqliteProvider.h"
#include "platform/db/SqliteServer.h"
#include "platform/db/tsql/Functions.h"
#include "platform/ui/RecordingPresenter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace nfebench {

int quantos() { return TamanhoDaBancada(990, 5); }

struct Servidor {
    QTemporaryDir dir;
    QString conexao, empresa, geral, pasta;
};

// A server folder of its own with the sale, made once.
Servidor &servidor()
{
    static Servidor s = [] {
        Servidor s;
        database::RegistrarProcedimentosDeNumeracao();
        const QString pasta = s.dir.filePath(QStringLiteral("servidor"));
        s.conexao = bancada::CriarServidorDaVenda(pasta);
        s.empresa = db::sqlite::Server(pasta).databaseFile(QStringLiteral("Empresa"));
        s.geral = db::sqlite::Server(pasta).databaseFile(QStringLiteral("Geral"));
        s.pasta = s.dir.filePath(QStringLiteral("notas"));
        QDir().mkpath(s.pasta);
        return s;
    }();
    return s;
}

struct Conexao {
    ui::RecordingPresenter mensagens;
    bancada::ConexaoDaVenda ligacao{servidor().conexao};
    Conexao()
    {
        static bool feito = false;
        if (!feito) {
            Preparar();
            feito = true;
        }
    }

    static void Preparar()
    {
        bancada::InserirLugaresDaVenda(ModuloDados->Geral);
        for (const char *sql : {
                 "insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('NFE', 'Nota fiscal eletrônica', '55')",
                 "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, INSCEST, ENDERECO, NUMERO, BAIRRO, CIDADE, ESTADO, CEP, PAIS) values "
                 "(10, 'Silva & Filhos Ltda', '11222333000181', '110042490114', 'Avenida Paulista', '1000', 'Bela Vista', 'São Paulo', 'SP', "
                 "'01310100', 'Brasil')",
             })
            ModuloDados->Geral.execute(QString::fromUtf8(sql));
        db::Connection &c = ModuloDados->Empresa;
        c.beginTransaction();
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTAB, RaizCNPJ, INCEST, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, ESTADO, AmbienteNFe20, "
                 "OptanteSimplesNacional, NumeroNFE) values ('01', 'Tessela Comércio Ltda', '000191', '12345678', '110042490115', 'Rua Augusta', "
                 "'1500', 'Consolação', '01304001', 'São Paulo', 'SP', '2', 'N', 120)",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Loja', '01')",
                 "insert into CLIENTE (CLIENTE, CONTICMS) values (10, 'S')",
                 "insert into REF (Numref, Ident, Unidade, Codipi, Origem) values (1, 'Parafuso sextavado', 'UN', '73181500', '0'), "
                 "(2, 'Porca sextavada', 'UN', '73181600', '0'), (3, 'Arruela lisa', 'UN', '73182200', '0'), (4, 'Rebite', 'UN', '73182300', '0'), "
                 "(5, 'Pino', 'UN', '73182400', '0')",
                 "insert into DOCREC (NUMINT, Tipo, LOCAL, FILIAL, CODFIS, CODDOC, SERDOC, CLIENTE, DATAEMI, indFinal, IndPres) values "
                 "(1001, 'Venda', '001', '01', '5102', 'NFE', '1', 10, '2025-03-05 14:07:09', '0', '1')",
             })
            c.execute(QString::fromUtf8(sql));
        bancada::InserirItensDaVenda(c, quantos());
        c.commit();
    }
};

nfe::BalcaoDaNota Balcao()
{
    nfe::BalcaoDaNota b;
    b.Filial = QStringLiteral("01");
    b.ContadorDaFilial = 120;
    b.NumerarNotas = true;
    b.PastaDaGeracao = servidor().pasta;
    return b;
}

nfe::LinhaDaLista Linha()
{
    nfe::LinhaDaLista l;
    l.NUMINT = 1001;
    l.Tipo = QStringLiteral("Venda");
    l.StatusInterno = QStringLiteral("0");
    l.Contigencia = QStringLiteral("N");
    return l;
}

nfe::ChamadasDaGeracao Chamadas()
{
    nfe::ChamadasDaGeracao c;
    c.Montar = nfe::MontarXmlNfe;
    // the component's schema check is its own figure's; here the text passes as it is
    c.Preparar = [](const QString &xml) {
        nfe::ResultadoDaPreparacao r;
        r.Mensagem = QStringLiteral("5000 - XML preparado");
        r.XmlPreparado = xml;
        return r;
    };
    return c;
}

// The figure: the desk's generation of the numbered sale, again and again (its record updated).
void gerar(benchmark::State &estado)
{
    Conexao conexao;
    nfe::BalcaoDaNota b = Balcao();
    qint64 bytes = 0;
    for (auto _ : estado) {
        try {
            const nfe::ResultadoDaGeracao r = nfe::GerarNota(ModuloDados->Empresa, b, Linha(), false, Chamadas());
            bytes = r.Xml.size();
        } catch (const std::exception &e) {
            estado.SkipWithError(e.what());
            break;
        }
    }
    estado.counters["xml_KB"] = double(bytes) / 1024;
}

QString Texto(sqlite3_stmt *st, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
}

// The floor: the document, its branch and recipient, its items and each item's product and CFOP
// read by the engine's own loop, every value made a QString, then a text of the same size
// stored in the record and written to a file in one transaction.
void piso(benchmark::State &estado)
{
    Conexao conexao;
    // the figure's first run leaves the number and the record the floor rewrites
    {
        nfe::BalcaoDaNota b = Balcao();
        try {
            nfe::GerarNota(ModuloDados->Empresa, b, Linha(), false, Chamadas());
        } catch (const std::exception &e) {
            estado.SkipWithError(e.what());
            return;
        }
    }
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(servidor().empresa).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, 15000);
    // the text columns' collation, as every handle of the program has it
    db::tsql::installFunctions(db);
    const QByteArray anexo = "ATTACH DATABASE '" + QFile::encodeName(servidor().geral).replace('\'', "''") + "' AS Geral";
    sqlite3_exec(db, anexo.constData(), nullptr, nullptr, nullptr);
    bool falhou = false;
    const auto preparar = [db, &estado, &falhou](const char *sql) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK && !falhou) {
            estado.SkipWithError(sqlite3_errmsg(db));
            falhou = true;
        }
        return st;
    };
    sqlite3_stmt *doc = preparar("SELECT * FROM DOCREC WHERE NUMINT = 1001");
    sqlite3_stmt *filial = preparar("SELECT * FROM FILIAL WHERE FILIAL = '01'");
    sqlite3_stmt *cadastro = preparar("SELECT * FROM Geral.CADASTRO WHERE NUMCAD = 10");
    sqlite3_stmt *itens = preparar("SELECT * FROM DOCRECIT WHERE NUMINT = 1001 AND (Componente IS NULL OR Componente <> 'S') ORDER BY ID_ITEM");
    sqlite3_stmt *ref = preparar("SELECT * FROM REF WHERE Numref = ?");
    sqlite3_stmt *cfop = preparar("SELECT * FROM Geral.CODFIS WHERE CODFIS = ?");
    sqlite3_stmt *gravar = preparar("UPDATE LoteEnvioNFE SET XML_Envio = ?, StatusInterno = '1' WHERE ID_DadosNFE = 1");
    const auto linhas = [](sqlite3_stmt *st, QStringList &l) {
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                l << Texto(st, i);
        sqlite3_reset(st);
    };
    const int largura = 1500; // about the text of one item in the note
    int lidos = 0;
    for (auto _ : estado) {
        if (falhou)
            break;
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        QStringList l;
        linhas(doc, l);
        linhas(filial, l);
        linhas(cadastro, l);
        QByteArray xml;
        while (sqlite3_step(itens) == SQLITE_ROW) {
            QStringList item;
            for (int i = 0; i < sqlite3_column_count(itens); ++i)
                item << Texto(itens, i);
            sqlite3_bind_int64(ref, 1, sqlite3_column_int64(itens, 2));
            linhas(ref, item);
            sqlite3_bind_text(cfop, 1, "5102", -1, SQLITE_STATIC);
            linhas(cfop, item);
            xml += item.join(u'|').toUtf8().leftJustified(largura, ' ') + "\r\n";
            ++lidos;
        }
        sqlite3_reset(itens);
        sqlite3_bind_text(gravar, 1, xml.constData(), int(xml.size()), SQLITE_STATIC);
        sqlite3_step(gravar);
        sqlite3_reset(gravar);
        QFile f(QDir(servidor().pasta).filePath(QStringLiteral("piso-nfe.xml")));
        if (!f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size()) {
            estado.SkipWithError("o arquivo do piso não foi gravado");
            break;
        }
        f.close();
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    if (!falhou && lidos == 0)
        estado.SkipWithError("o piso não leu os itens");
    for (sqlite3_stmt *st : {doc, filial, cadastro, itens, ref, cfop, gravar})
        sqlite3_finalize(st);
    sqlite3_close(db);
}

} // namespace nfebench

void RegistrarBenchmarksDaNotaEletronica()
{
    RegistrarComPiso("NFe/GerarNotaDe990Itens", nfebench::gerar, nfebench::piso);
}
