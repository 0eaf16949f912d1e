// The former version's contacts appended from a .DBF file of 50,000 records
// (`AcrescentarArquivoDbf`: the file read, every field matched to its column and converted, its
// digest written, all in one transaction, then the file moved); the floor inserts the same rows
// by bound statements in one transaction. Each run writes the file anew and removes only its own
// rows (the registration 95170) and its own digest.
#include "Repositorio/core/Dicionario.h"
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "dbtools/importacao/Importacao.h"
#include "platform/db/Connection.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/xbase/Table.h"
#include "tests/support/ArquivoDbf.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>

namespace {

// Marks every contact written by either way, which lets Limpar find them without touching other
// contacts.
constexpr int kCadastro = 95170;

// The order of these fields is the order in which Arquivo lists each record's values, so the two
// change together.
const std::vector<teste::CampoDbf> &Campos()
{
    // A DBF field name holds at most ten characters, so COMPLEMENT stands for the column
    // Complemento.
    static const std::vector<teste::CampoDbf> c{{"NUMCAD", 'N', 9}, {"NOME", 'C', 40}, {"COMPLEMENT", 'C', 30}, {"DATNASC", 'D', 8}};
    return c;
}

// Builds the file's bytes in memory. Record 15001 has "sala 1" and the date 19700102, because
// rooms repeat after 300 records and dates after 15,000. The longest name, at 34 characters, fits
// the field of 40.
QByteArray Arquivo(int quantos)
{
    std::vector<teste::RegistroDbf> r;
    r.reserve(size_t(quantos));
    for (int i = 0; i < quantos; ++i)
        r.push_back({{kCadastro, QString::fromUtf8("Contato número %1 da importação").arg(i), QStringLiteral("sala %1").arg(i % 300),
                      QDate(1970, 1, 1).addDays(i % 15000).toString(QStringLiteral("yyyyMMdd"))}});
    return teste::ConteudoDbf(Campos(), r);
}

// Takes the file's bytes because the digest row is found by their SHA-256 in hexadecimal. The same
// bytes are imported in every pass, so without this delete the digest of the previous pass would
// still be recorded.
void Limpar(db::Connection &c, const QByteArray &arquivo)
{
    c.execute(QStringLiteral("delete from CONTATOS where Numcad = %1").arg(kCadastro));
    db::Params p;
    p.add(db::Param(QStringLiteral("R"))).setValue(QString::fromLatin1(QCryptographicHash::hash(arquivo, QCryptographicHash::Sha256).toHex()));
    c.execute(QStringLiteral("delete from ArquivosImportados where Resumo = :R"), p);
}

void acrescentar(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    const int quantos = TamanhoDaBancada(50000, 20);
    const QByteArray arquivo = Arquivo(quantos);
    QTemporaryDir pasta;
    const QString caminho = QDir(pasta.path()).filePath(QStringLiteral("CONTATOS.DBF"));
    const TInfoTabelaDicionario *tabela = ObterInfoTabela(QStringLiteral("CONTATOS"));
    for (auto _ : estado) {
        estado.PauseTiming();
        Limpar(ModuloDados->Empresa, arquivo);
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(arquivo);
        // Closed before the clock resumes, so the data has left the buffer and the writing is not
        // timed.
        f.close();
        estado.ResumeTiming();
        dbtools::TOpcoesDoAcrescimo o;
        o.Pasta = pasta.path();
        o.ConverterOem = true;
        const auto fim = dbtools::AcrescentarArquivoDbf(ModuloDados->Empresa, *tabela, QStringLiteral("CONTATOS.DBF"), o, {});
        if (fim != dbtools::EFimDoAcrescimo::Importado)
            estado.SkipWithError("the file was not imported");
    }
    Limpar(ModuloDados->Empresa, arquivo);
}

void inserir(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    const int quantos = TamanhoDaBancada(50000, 20);
    // The floor reads no file; the bytes serve only to give Limpar its digest.
    const QByteArray arquivo = Arquivo(quantos);
    db::Connection &c = ModuloDados->Empresa;
    for (auto _ : estado) {
        estado.PauseTiming();
        Limpar(c, arquivo);
        estado.ResumeTiming();
        db::TransactionGuard t(c);
        // Repeats the formulas of Arquivo so that both ways store the same contacts; a change to
        // one must be made in the other. The parameters are built inside the timed part.
        for (int i = 0; i < quantos; ++i) {
            db::Params p;
            p.add(db::Param(QStringLiteral("N"))).setValue(kCadastro);
            p.add(db::Param(QStringLiteral("NOME"))).setValue(QString::fromUtf8("Contato número %1 da importação").arg(i));
            p.add(db::Param(QStringLiteral("C"))).setValue(QStringLiteral("sala %1").arg(i % 300));
            // Bound as a date and time at midnight, where the file carries the day as eight
            // digits.
            p.add(db::Param(QStringLiteral("D"))).setValue(QDate(1970, 1, 1).addDays(i % 15000).startOfDay());
            c.execute(QStringLiteral("insert into CONTATOS (Numcad, Nome, Complemento, Datnasc) values (:N, :NOME, :C, :D)"), p);
        }
        t.commit();
    }
    Limpar(c, arquivo);
}

}

// The import is passed first and its floor second, both sized by the same TamanhoDaBancada(50000,
// 20).
void RegistrarBenchmarksDaImportacaoDbf()
{
    RegistrarComPiso("Importacao/AcrescimoDeCinquentaMilRegistrosDbf", acrescentar, inserir);
}
