// Building the financial document editor of every kind, beside opening the plain record editor
// of the country table on the same connection.
#include "bench/Piso.h"
#include "Repositorio/core/Conexao.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/ModuloDados.h"
#include "Sf/EdicaoDocFinanceiro.h"
#include "database/BancoNovo.h"
#include "database/Procedimentos.h"
#include "masterdata/EdicaoPais.h"
#include "platform/db/SqliteProvider.h"
#include "platform/ui/RecordingPresenter.h"

#include <QTemporaryDir>

#include <functional>

namespace {

// The server folder, made once.
struct TServidorDoDocumento {
    QTemporaryDir dir;
    QString conexao;

    TServidorDoDocumento()
    {
        db::sqlite::registerProvider();
        database::RegistrarProcedimentos();
        if (qEnvironmentVariableIsEmpty("TESSELA_DICIONARIO"))
            qputenv("TESSELA_DICIONARIO", TESSELA_BENCH_DICIONARIO);
        if (!DicionarioIniciado())
            IniciarDicionario();
        const QString pasta = dir.filePath(QStringLiteral("servidor"));
        database::CriarBancoNovo(pasta, QStringLiteral("Empresa"), QStringLiteral("Geral"), QStringLiteral("admin"),
                                 QStringLiteral("s3nha"), QStringLiteral("Bench"));
        conexao = QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa;User ID=admin;Password=s3nha").arg(pasta);
    }
};

TServidorDoDocumento &servidorDoDocumento()
{
    static TServidorDoDocumento s;
    return s;
}

// The data module on that server for one figure; a module another figure keeps comes back after.
struct TConexaoDoDocumento {
    ui::RecordingPresenter mensagens;
    TModuloDados *anterior = ModuloDados;
    std::function<QStringList()> argumentos = GanchosConexao().argumentos;

    TConexaoDoDocumento()
    {
        const QString conexao = servidorDoDocumento().conexao;
        ModuloDados = nullptr;
        GanchosConexao().argumentos = [conexao] { return QStringList{conexao}; };
        IniciarModuloDados(false, QString());
    }
    ~TConexaoDoDocumento()
    {
        delete ModuloDados;
        ModuloDados = anterior;
        GanchosConexao().argumentos = argumentos;
    }
};

void medidaDoEditorDeCadaTipo(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    for (auto _ : estado) {
        for (const sf::TipoDeDocumento &t : sf::TiposDeDocumento()) {
            // The entry with automatic transfer needs a place per item, which a new company lacks.
            if (t.Tipo == 9)
                continue;
            TEdicaoDocFinanceiro editor(nullptr, t.Tipo, 2, sf::TabelaDoLado(t.LadoDoTipo));
            benchmark::DoNotOptimize(editor.NaoInicializado());
        }
    }
}

// The country editor as many times as there are kinds.
void pisoDoEditorDePais(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    const auto vezes = sf::TiposDeDocumento().size() - 1;
    for (auto _ : estado)
        for (std::size_t i = 0; i < vezes; ++i) {
            TEdicaoPais editor;
            benchmark::DoNotOptimize(editor.NaoInicializado());
        }
}

} // namespace

void RegistrarBenchmarksDoDocumento()
{
    RegistrarComPiso("Documento/EditorDeCadaTipo", medidaDoEditorDeCadaTipo, pisoDoEditorDePais);
}
