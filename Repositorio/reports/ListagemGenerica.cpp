#include "Repositorio/reports/ListagemGenerica.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/RotinasSQL.h"
#include "Repositorio/reports/RelatorioFrp.h"
#include "platform/db/Connection.h"
#include "platform/ui/Modal.h"

#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>
#include <memory>

namespace {

QString nomeDaColuna(int i)
{
    return QStringLiteral("Coluna") + QString::number(i + 1);
}

void abrirCampos(TRelatorioFrp &janela)
{
    RegistrarLog(janela.Campos.sqlText());
    janela.Campos.open();
    RegistrarLog(QStringLiteral("RelatorioFrp aberto"));
}

void iniciarComOpcoes(TRelatorioFrp &janela, const QString &titulo)
{
    janela.Inicializar();
    janela.CaminhoDasOpcoes = ChaveDoTitulo(titulo);
    janela.RestaurarMemorias();
}

// The temporary table of the listing, made again on the connection.
void criarLista(db::Connection *conexao, const QStringList &colunas)
{
    db::Dataset comando(QStringLiteral("qryLista"));
    comando.setConnection(conexao);
    try {
        comando.setSql(QStringLiteral("drop table #Lista"));
        comando.execSQL();
    } catch (const std::exception &) {
        // None yet.
    }
    comando.setSql(QStringLiteral("Create table #Lista (") + colunas.join(u',') + u')');
    comando.execSQL();
}

void inserirLinhas(db::Connection *conexao, int colunas, const std::function<bool(int linha, QVariantList &)> &linha)
{
    QStringList nomes, parametros;
    for (int c = 0; c < colunas; ++c) {
        nomes << nomeDaColuna(c);
        parametros << u':' + nomeDaColuna(c);
    }
    db::Dataset insercao(QStringLiteral("qryListaInsercao"));
    insercao.setConnection(conexao);
    insercao.setSql(QStringLiteral("INSERT INTO #Lista (") + nomes.join(u',') + QStringLiteral(") VALUES (")
                    + parametros.join(u',') + u')');
    QVariantList valores;
    for (int i = 0; linha(i, valores); ++i) {
        for (int c = 0; c < colunas; ++c)
            insercao.paramByName(nomeDaColuna(c)).setValue(valores.value(c));
        insercao.execSQL();
    }
}

TRelatorioFrp *janelaSobreLista(const QString &titulo, db::Connection *conexao, const QStringList &rotulos)
{
    auto janela = std::make_unique<TRelatorioFrp>(nullptr, false);
    janela->setWindowTitle(titulo);
    for (int i = 0; i < rotulos.size(); ++i)
        janela->RotulosDosCampos[nomeDaColuna(i)] = rotulos[i];
    janela->Campos.setConnection(conexao);
    janela->Campos.setLockType(db::LockType::Optimistic);
    janela->Campos.setSql(QStringLiteral("select * from #Lista"));
    abrirCampos(*janela);
    iniciarComOpcoes(*janela, titulo);
    return janela.release();
}

void mostrarModal(TRelatorioFrp *janela)
{
    janela->LiberarAoFechar = false;
    ui::runModal(janela);
    delete janela;
}

}

TRelatorioFrp *CriarListaBaseFr2(const QString &titulo, const QString &sql)
{
    auto janela = std::make_unique<TRelatorioFrp>(nullptr, false);
    QString caption = titulo;
    if (caption.isEmpty()) {
        const TInfoTabelaDicionario *tabela = ObterInfoTabela(ExtrairTabelaDoSQL(sql));
        caption = tabela ? tabela->Descricao + QStringLiteral(": Listagem") : QStringLiteral("Listagem de tabela");
    }
    janela->setWindowTitle(caption);
    janela->Campos.setSql(sql);
    if (sql.toUpper().contains(QLatin1String("ORDER BY"))) {
        // The listing keeps its own order.
        janela->clbCampos->hide();
    }
    abrirCampos(*janela);
    iniciarComOpcoes(*janela, titulo);
    return janela.release();
}

void MostrarListaBaseFr2(const QString &titulo, const QString &sql, bool permiteFTO)
{
    Q_UNUSED(permiteFTO); // text layouts are not printed by this program yet
    TAmpulheta ampulheta;
    TRelatorioFrp *janela = nullptr;
    try {
        janela = CriarListaBaseFr2(titulo, sql);
        MostrarForm(janela);
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
        delete janela;
    }
}

TRelatorioFrp *CriarListaFr2(const QString &titulo, const QTreeWidget &lista)
{
    const int colunas = lista.columnCount();
    QStringList definicoes, rotulos;
    for (int c = 0; c < colunas; ++c) {
        int largura = 0;
        for (int i = 0; i < lista.topLevelItemCount(); ++i)
            largura = std::max<int>(largura, lista.topLevelItem(i)->text(c).trimmed().size());
        definicoes << nomeDaColuna(c) + QStringLiteral(" varchar(%1)").arg(largura > 0 ? largura : 10);
        rotulos << lista.headerItem()->text(c);
    }
    db::Connection *conexao = &ModuloDados->Empresa;
    criarLista(conexao, definicoes);
    inserirLinhas(conexao, colunas, [&](int i, QVariantList &valores) {
        if (i >= lista.topLevelItemCount())
            return false;
        valores.clear();
        for (int c = 0; c < colunas; ++c)
            valores << lista.topLevelItem(i)->text(c);
        return true;
    });
    return janelaSobreLista(titulo, conexao, rotulos);
}

TRelatorioFrp *CriarListaFr2(const QString &titulo, db::Dataset &dataset)
{
    dataset.disableControls();
    struct Reativar {
        db::Dataset &d;
        ~Reativar() { d.enableControls(); }
    } reativar{dataset};
    if (!dataset.isActive())
        dataset.open();
    const db::Bookmark marca = dataset.bookmark();
    QStringList definicoes, rotulos;
    for (int c = 0; c < dataset.fieldCount(); ++c) {
        const db::Field &f = dataset.field(c);
        QString tipo;
        switch (f.dataType()) {
        case db::FieldType::SmallInt:
        case db::FieldType::Integer:
        case db::FieldType::Word:
        case db::FieldType::AutoInc:
        case db::FieldType::LargeInt: tipo = QStringLiteral("INT"); break;
        case db::FieldType::Float:
        case db::FieldType::BCD: tipo = QStringLiteral("DEC(18,4)"); break;
        case db::FieldType::Currency: tipo = QStringLiteral("MONEY"); break;
        case db::FieldType::Date:
        case db::FieldType::Time:
        case db::FieldType::DateTime:
        case db::FieldType::TimeStamp: tipo = QStringLiteral("DATETIME"); break;
        case db::FieldType::Memo:
        case db::FieldType::WideMemo: tipo = QStringLiteral("TEXT"); break;
        case db::FieldType::Boolean: tipo = QStringLiteral("BIT"); break;
        case db::FieldType::Blob:
        case db::FieldType::Bytes: tipo = QStringLiteral("IMAGE"); break;
        case db::FieldType::String:
        case db::FieldType::WideString:
            // A computed text has no declared size: the widest the server keeps, not one character.
            tipo = QStringLiteral("VARCHAR(%1)").arg(f.size() > 0 ? std::min(f.size(), 8000) : 8000);
            break;
        default: tipo = QStringLiteral("VARCHAR(8000)"); break;
        }
        definicoes << nomeDaColuna(c) + u' ' + tipo + QStringLiteral(" NULL");
        rotulos << f.displayLabel();
    }
    db::Connection *conexao = dataset.connection() ? dataset.connection() : &ModuloDados->Empresa;
    criarLista(conexao, definicoes);
    dataset.first();
    inserirLinhas(conexao, dataset.fieldCount(), [&](int, QVariantList &valores) {
        if (dataset.eof())
            return false;
        valores.clear();
        for (int c = 0; c < dataset.fieldCount(); ++c)
            valores << dataset.field(c).value();
        dataset.next();
        return true;
    });
    if (dataset.bookmarkValid(marca))
        dataset.gotoBookmark(marca);
    return janelaSobreLista(titulo, conexao, rotulos);
}

void ImprimirListaFr2(const QString &titulo, const QTreeWidget &lista)
{
    TAmpulheta ampulheta;
    try {
        mostrarModal(CriarListaFr2(titulo, lista));
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
    }
}

void ImprimirListaFr2(const QString &titulo, db::Dataset &dataset)
{
    TAmpulheta ampulheta;
    try {
        mostrarModal(CriarListaFr2(titulo, dataset));
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
    }
}
