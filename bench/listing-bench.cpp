#include "bench/Memoria.h"
#include "bench/Piso.h"
#include "Repositorio/core/Conexao.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/Formularios.h"
#include "Repositorio/reports/Exportacao.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/report/PageSpool.h"
#include "platform/report/PreviewView.h"
#include "database/BancoNovo.h"
#include "database/Procedimentos.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/SqliteProvider.h"
#include "platform/ui/Modal.h"
#include "platform/ui/RecordingPresenter.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <iterator>
#include <memory>

namespace {

const QString kAdministradorDaListagem = QStringLiteral("admin");
const QString kSenhaDaListagem = QStringLiteral("B3nch-Listagem");
constexpr int kLinhasDaBase = 1000;

int linhasDaTabela()
{
    return TamanhoDaBancada(1000000, 2 * kLinhasDaBase);
}

// A company database with one table of linhasDaTabela() rows, made once by the program's own
// code: a thousand rows inserted with parameters, then crossed with the first hundred.
struct TServidorDaListagem {
    QTemporaryDir pasta;
    QString conexao;
    TServidorDaListagem()
    {
        const QString servidor = pasta.filePath(QStringLiteral("servidor"));
        database::CriarBancoNovo(servidor, QStringLiteral("Empresa"), QStringLiteral("TabelasQVR"),
                                 kAdministradorDaListagem, kSenhaDaListagem, QStringLiteral("Exemplo"));
        conexao = QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa;User ID=%2;Password=%3")
                      .arg(servidor, kAdministradorDaListagem, kSenhaDaListagem);
    }
    void preencher(db::Connection &empresa) const
    {
        empresa.execute(QStringLiteral("CREATE TABLE Movimento (Codigo INT NOT NULL PRIMARY KEY, Nome VARCHAR(40), "
                                       "Cidade VARCHAR(30), Data DATETIME, Valor MONEY, Quantidade INT)"));
        const QStringList cidades{QStringLiteral("São Paulo"), QStringLiteral("Belo Horizonte"),
                                  QStringLiteral("Curitiba"), QStringLiteral("Goiânia"), QStringLiteral("Porto Alegre"),
                                  QStringLiteral("Salvador"), QStringLiteral("Ribeirão Preto")};
        empresa.beginTransaction();
        db::Dataset insercao(QStringLiteral("qryMovimento"));
        insercao.setConnection(&empresa);
        insercao.setSql(QStringLiteral("INSERT INTO Movimento (Codigo, Nome, Cidade, Data, Valor, Quantidade) "
                                       "VALUES (:Codigo, :Nome, :Cidade, :Data, :Valor, :Quantidade)"));
        for (int i = 1; i <= kLinhasDaBase; ++i) {
            insercao.paramByName(QStringLiteral("Codigo")).setValue(i);
            insercao.paramByName(QStringLiteral("Nome")).setValue(QStringLiteral("Cliente %1 Comércio Ltda").arg(i));
            insercao.paramByName(QStringLiteral("Cidade")).setValue(cidades[i % cidades.size()]);
            insercao.paramByName(QStringLiteral("Data")).setValue(QDate(2026, 1, 1).addDays(i % 365));
            insercao.paramByName(QStringLiteral("Valor")).setValue(double(i % 9973) * 1.37);
            insercao.paramByName(QStringLiteral("Quantidade")).setValue(i % 50);
            insercao.execSQL();
        }
        empresa.execute(QStringLiteral(
            "INSERT INTO Movimento (Codigo, Nome, Cidade, Data, Valor, Quantidade) "
            "SELECT b.Codigo + %1 * m.Codigo, b.Nome, b.Cidade, b.Data, b.Valor + m.Codigo, b.Quantidade "
            "FROM Movimento b CROSS JOIN Movimento m WHERE m.Codigo < %2")
                            .arg(kLinhasDaBase)
                            .arg(linhasDaTabela() / kLinhasDaBase));
        empresa.commit();
    }
};

TServidorDaListagem &servidorDaListagem()
{
    static TServidorDaListagem servidor;
    return servidor;
}

// The data module connected to that server for one benchmark, as the program connects from
// its command line; boxes are recorded and modal runs end at once, so nothing waits.
struct TModuloDaListagem {
    QTemporaryDir arquivos;
    ui::RecordingPresenter mensagens;
    ui::ScopedModalRunner semEspera{[](QWidget *) { return int(ui::ModalResult::Ok); }};
    bool conectado = false;

    TModuloDaListagem()
    {
        db::sqlite::registerProvider();
        database::RegistrarProcedimentos();
        RegistrarFormularios();
        RegistrarRelatorios();
        DesligarTodasAsPersonalizacoes();
        DefinirArquivoDoDicionario(QStringLiteral(TESSELA_BENCH_DICIONARIO));
        if (!DicionarioIniciado())
            IniciarDicionario();
        TServidorDaListagem &servidor = servidorDaListagem();
        GanchosConexao().argumentos = [&servidor] { return QStringList{servidor.conexao}; };
        conectado = IniciarModuloDados(false, QString()) == 0 && ModuloDados;
        static bool preenchido = false;
        if (conectado && !preenchido) {
            servidor.preencher(ModuloDados->Empresa);
            preenchido = true;
        }
    }
    ~TModuloDaListagem()
    {
        delete ModuloDados;
        ModuloDados = nullptr;
        GanchosConexao().argumentos = nullptr;
    }
    QString erro() const
    {
        return !mensagens.shown.empty() ? mensagens.texts().join(u'\n')
               : !conectado             ? QStringLiteral("não conectou")
                                        : QString();
    }
};

QString sqlDaListagem(int linhas)
{
    return QStringLiteral("SELECT Codigo, Nome, Cidade, Data, Valor, Quantidade FROM Movimento WHERE Codigo <= %1")
        .arg(linhas);
}

enum class TSaida { PDF, Texto };

QByteArray lerArquivo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Pages of a written file: the page objects of a PDF, the form feeds of a text file plus one.
int paginasDoArquivo(const QString &arquivo, TSaida saida)
{
    const QByteArray conteudo = lerArquivo(arquivo);
    if (saida == TSaida::Texto)
        return conteudo.isEmpty() ? 0 : int(conteudo.count('\f')) + 1;
    return int(conteudo.count("/Type /Page") - conteudo.count("/Type /Pages"));
}

void contarPaginas(benchmark::State &estado, int paginas, int linhas)
{
    estado.counters["paginas"] = paginas;
    estado.counters["paginas/s"] = benchmark::Counter(paginas, benchmark::Counter::kIsIterationInvariantRate);
    estado.counters["linhas/s"] = benchmark::Counter(linhas, benchmark::Counter::kIsIterationInvariantRate);
}

// The generic listing of the statement exported as the operator does it: the listing window
// over the statement, the Exportação tab checked with the type and a confirmed file, then
// "Exportar..." (the print button's road: layout, pager, exporter).
void listagem(benchmark::State &estado, int linhas, TSaida saida)
{
    TModuloDaListagem modulo;
    if (!modulo.erro().isEmpty()) {
        estado.SkipWithError(modulo.erro().toStdString().c_str());
        return;
    }
    const QString arquivo =
        modulo.arquivos.filePath(saida == TSaida::PDF ? QStringLiteral("listagem.pdf") : QStringLiteral("listagem.txt"));
    for (auto _ : estado) {
        std::unique_ptr<TRelatorioFrp> janela(CriarListaBaseFr2(QStringLiteral("Movimento: Listagem"), sqlDaListagem(linhas)));
        janela->cbxExportar->setChecked(true);
        (saida == TSaida::PDF ? janela->rbtPDF : janela->rbtTexto)->setChecked(true);
        janela->edtExportacao->setText(arquivo);
        janela->ArquivoConfirmado = arquivo;
        janela->btnImprimirClick(false);
        janela.reset();
        if (!modulo.erro().isEmpty()) {
            estado.SkipWithError(modulo.erro().toStdString().c_str());
            return;
        }
    }
    const int paginas = paginasDoArquivo(arquivo, saida);
    if (paginas == 0)
        estado.SkipWithError("nada foi exportado");
    contarPaginas(estado, paginas, linhas);
    // The peak of the road timed: the pages written as they are made.
    estado.counters["pico_MB"] = MemoriaDe([&] {
        std::unique_ptr<TRelatorioFrp> janela(CriarListaBaseFr2(QStringLiteral("Movimento: Listagem"), sqlDaListagem(linhas)));
        janela->cbxExportar->setChecked(true);
        (saida == TSaida::PDF ? janela->rbtPDF : janela->rbtTexto)->setChecked(true);
        janela->edtExportacao->setText(arquivo);
        janela->ArquivoConfirmado = arquivo;
        janela->btnImprimirClick(false);
    }).picoMB;
    // What the listing's statement alone takes, its rows held by the dataset the pager walks.
    estado.counters["dados_MB"] = MemoriaDe([&] {
        db::Dataset q(QStringLiteral("qryDados"));
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(sqlDaListagem(linhas));
        q.open();
        for (q.first(); !q.eof(); q.next())
            for (int c = 0; c < q.fieldCount(); ++c)
                benchmark::DoNotOptimize(q.field(c).displayText());
    }).picoMB;
    // The peak of the listing previewed (a long one spooled to a file, the pages in view read
    // back), then saved from the preview as its "Salvar..." saves it.
    estado.counters["pico_previa_MB"] = MemoriaDe([&] {
        std::unique_ptr<TRelatorioFrp> janela(CriarListaBaseFr2(QStringLiteral("Movimento: Listagem"), sqlDaListagem(linhas)));
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela->Visualizar());
        if (!tela)
            return;
        tela->show();
        QCoreApplication::processEvents();
        tela->Preview->lastPage();
        QCoreApplication::processEvents();
        ExportarPaginas(tela->Paginas(), arquivo, saida == TSaida::PDF ? TTipoExportacao::PDF : TTipoExportacao::Texto);
    }).picoMB;
}

// The listing previewed as the operator reads it: the window shown (a listing of more than 50
// pages spooled to a temporary file), paged through from the first page to the last with the
// events run at every page, so each is read back and drawn, then saved from the preview to a
// PDF as its "Salvar..." saves it. Returns the pages the preview had; `lidas` the pages read
// back from the spool.
int previaFolheadaEExportada(int linhas, const QString &arquivo, int &lidas)
{
    std::unique_ptr<TRelatorioFrp> janela(CriarListaBaseFr2(QStringLiteral("Movimento: Listagem"), sqlDaListagem(linhas)));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela->Visualizar());
    if (!tela)
        return 0;
    tela->show();
    QCoreApplication::processEvents();
    const int paginas = tela->Preview->pageCount();
    for (int p = 1; p < paginas; ++p) {
        tela->Preview->nextPage();
        QCoreApplication::processEvents();
    }
    if (tela->Preview->currentPage() != paginas - 1)
        return 0;
    ExportarPaginas(tela->Paginas(), arquivo, TTipoExportacao::PDF);
    const auto *spool = dynamic_cast<const report::PageSpool *>(&tela->Paginas());
    lidas = spool ? spool->pagesDecoded() : 0;
    return paginas;
}

void previa(benchmark::State &estado, int linhas)
{
    TModuloDaListagem modulo;
    if (!modulo.erro().isEmpty()) {
        estado.SkipWithError(modulo.erro().toStdString().c_str());
        return;
    }
    const QString arquivo = modulo.arquivos.filePath(QStringLiteral("previa.pdf"));
    int lidas = 0;
    // What any first preview of the process makes once (fonts, caches, the PDF writer's own)
    // is not counted against the size measured.
    previaFolheadaEExportada(TamanhoDaBancada(3000, 300), arquivo, lidas);
    int paginas = 0;
    double pico = 0;
    for (auto _ : estado) {
        // the peak of each run: the road is timed and measured at once
        pico = std::max(pico, MemoriaDe([&] { paginas = previaFolheadaEExportada(linhas, arquivo, lidas); }).picoMB);
        if (paginas == 0 || !modulo.erro().isEmpty()) {
            estado.SkipWithError(modulo.erro().isEmpty() ? "a prévia não chegou à última página"
                                                         : modulo.erro().toStdString().c_str());
            return;
        }
    }
    if (paginasDoArquivo(arquivo, TSaida::PDF) != paginas)
        estado.SkipWithError("o PDF salvo da prévia não tem as páginas dela");
    contarPaginas(estado, paginas, linhas);
    estado.counters["lidas"] = lidas;
    estado.counters["pico_MB"] = pico;
}

// The heading and the widest text of each column, read before the floor is timed: what the
// floor's layout knows before it writes a row, as the listing's layout does.
struct TColunasDaListagem {
    QStringList cabecalho;
    QList<int> larguras; // characters of the widest text of each column
};

// The rows' texts as a grid shows them, read forward as the listing reads them, one row at a
// time handed to `porLinha`: the floor reads its rows inside its clock, as the listing does.
template <class F> void lerLinhas(int linhas, F &&porLinha)
{
    db::Dataset q(QStringLiteral("qryTextos"));
    q.setConnection(&ModuloDados->Empresa);
    q.setSql(sqlDaListagem(linhas));
    q.setForwardOnly(true);
    q.open();
    QStringList linha;
    for (q.first(); !q.eof(); q.next()) {
        linha.clear();
        for (int c = 0; c < q.fieldCount(); ++c)
            linha << q.field(c).displayText();
        porLinha(linha);
    }
}

TColunasDaListagem lerColunas(int linhas)
{
    TColunasDaListagem t;
    {
        db::Dataset q(QStringLiteral("qryCabecalho"));
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(sqlDaListagem(linhas));
        q.openFirstRows(0);
        for (int c = 0; c < q.fieldCount(); ++c) {
            t.cabecalho << q.field(c).displayLabel();
            t.larguras << int(t.cabecalho.last().size());
        }
    }
    lerLinhas(linhas, [&](const QStringList &linha) {
        for (int c = 0; c < linha.size(); ++c)
            t.larguras[c] = std::max(t.larguras[c], int(linha[c].size()));
    });
    return t;
}

// Rows on a full page of the generated listing, so that a floor writes as many pages: the
// detail lines of the second page of a short listing.
int linhasPorPaginaDaListagem()
{
    static int linhas = 0;
    if (linhas > 0)
        return linhas;
    std::unique_ptr<TRelatorioFrp> janela(CriarListaBaseFr2(QStringLiteral("Movimento: Listagem"), sqlDaListagem(300)));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela->Visualizar());
    const report::PreparedReport &preparado = tela->Preparado();
    if (preparado.pageCount() > 1)
        for (const report::PreparedItem &item : preparado.pages[1].items)
            linhas += item.name == QLatin1String("detCodigo");
    return linhas = std::max(linhas, 1);
}

// The same texts drawn plainly on A4 pages in the listing's font: a heading and the listing's
// number of rows a page, each column at its own offset.
int pisoPdf(const TColunasDaListagem &t, int linhas, int linhasPorPagina, const QString &arquivo)
{
    QPdfWriter pdf(arquivo);
    pdf.setResolution(600);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                  QPageLayout::Millimeter));
    QPainter p(&pdf);
    QFont fonte(QStringLiteral("Arial"), 8);
    p.setFont(fonte);
    const QFontMetricsF medida(fonte, &pdf);
    const double altura = p.viewport().height() / (linhasPorPagina + 1.5);
    const double caractere = medida.averageCharWidth();
    QList<double> colunas;
    double x = 0;
    for (int largura : t.larguras) {
        colunas << x;
        x += (largura + 2) * caractere;
    }
    int paginas = 1, naPagina = 0;
    double y = altura;
    auto linha = [&](const QStringList &textos) {
        for (int c = 0; c < textos.size(); ++c)
            p.drawText(QPointF(colunas[c], y), textos[c]);
        y += altura;
    };
    linha(t.cabecalho);
    lerLinhas(linhas, [&](const QStringList &textos) {
        if (naPagina == linhasPorPagina) {
            pdf.newPage();
            ++paginas;
            naPagina = 0;
            y = altura;
            linha(t.cabecalho);
        }
        linha(textos);
        ++naPagina;
    });
    p.end();
    return paginas;
}

// The same texts written to a file in fixed columns: CR LF lines, a form feed and the heading
// at every page of the listing's number of rows, in Latin-1.
int pisoTexto(const TColunasDaListagem &t, int linhas, int linhasPorPagina, const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    QString texto;
    auto linha = [&](const QStringList &textos) {
        texto.clear();
        for (int c = 0; c < textos.size(); ++c)
            texto += textos[c].leftJustified(t.larguras[c] + 1);
        f.write(texto.toLatin1());
        f.write("\r\n");
    };
    int paginas = 1, naPagina = 0;
    linha(t.cabecalho);
    lerLinhas(linhas, [&](const QStringList &textos) {
        if (naPagina == linhasPorPagina) {
            f.write("\f");
            ++paginas;
            naPagina = 0;
            linha(t.cabecalho);
        }
        linha(textos);
        ++naPagina;
    });
    return paginas;
}

void pisoDaListagem(benchmark::State &estado, int linhas, TSaida saida)
{
    TModuloDaListagem modulo;
    if (!modulo.erro().isEmpty()) {
        estado.SkipWithError(modulo.erro().toStdString().c_str());
        return;
    }
    const TColunasDaListagem colunas = lerColunas(linhas);
    const int linhasPorPagina = linhasPorPaginaDaListagem();
    const QString arquivo =
        modulo.arquivos.filePath(saida == TSaida::PDF ? QStringLiteral("piso.pdf") : QStringLiteral("piso.txt"));
    int paginas = 0;
    for (auto _ : estado)
        paginas = saida == TSaida::PDF ? pisoPdf(colunas, linhas, linhasPorPagina, arquivo)
                                       : pisoTexto(colunas, linhas, linhasPorPagina, arquivo);
    if (paginas == 0)
        estado.SkipWithError("nada foi escrito");
    contarPaginas(estado, paginas, linhas);
    estado.counters["pico_MB"] = MemoriaDe([&] {
        saida == TSaida::PDF ? pisoPdf(colunas, linhas, linhasPorPagina, arquivo)
                             : pisoTexto(colunas, linhas, linhasPorPagina, arquivo);
    }).picoMB;
}

} // namespace

void RegistrarBenchmarksDaListagem()
{
    for (const TSaida saida : {TSaida::PDF, TSaida::Texto}) {
        const std::string tipo = saida == TSaida::PDF ? "PDF" : "Texto";
        const int tamanhos[] = {TamanhoDaBancada(10000, 100), TamanhoDaBancada(100000, 1000),
                                TamanhoDaBancada(1000000, 2000)};
        for (const int linhas : tamanhos)
            RegistrarComPiso("Listagem/" + tipo + '/' + std::to_string(linhas),
                             [linhas, saida](benchmark::State &e) { listagem(e, linhas, saida); },
                             [linhas, saida](benchmark::State &e) { pisoDaListagem(e, linhas, saida); });
        for (size_t i = 0; i + 1 < std::size(tamanhos); ++i)
            RegistrarCrescimento("Listagem/" + tipo + '/' + std::to_string(tamanhos[i]),
                                 "Listagem/" + tipo + '/' + std::to_string(tamanhos[i + 1]),
                                 double(tamanhos[i + 1]) / tamanhos[i]);
    }
    const int tamanhos[] = {TamanhoDaBancada(10000, 100), TamanhoDaBancada(1000000, 2000)};
    for (const int linhas : tamanhos)
        RegistrarComPiso("Listagem/Previa/" + std::to_string(linhas), [linhas](benchmark::State &e) { previa(e, linhas); },
                         [linhas](benchmark::State &e) { pisoDaListagem(e, linhas, TSaida::PDF); });
    const std::string menor = "Listagem/Previa/" + std::to_string(tamanhos[0]),
                      maior = "Listagem/Previa/" + std::to_string(tamanhos[1]);
    RegistrarCrescimento(menor, maior, double(tamanhos[1]) / tamanhos[0]);
    RegistrarPicoComparado(menor, maior);
}
