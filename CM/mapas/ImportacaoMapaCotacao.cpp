/*
 * Copies quotation maps and their items from two DBF tables in a folder into MAPCOT and MapcotIt.
 * ImportarMapasDeCotacao() opens both files and finds their columns before writing anything, then
 * walks the maps and reaches each one's items through an index, with one transaction per map. It
 * knows nothing of the screen: progress, result rows and cancelling go through the callbacks in
 * TAndamentoDaImportacao. The window's btnImportarClick() ties those to a progress window and
 * turns a failure into a row of its list.
 */
#include "CM/mapas/ImportacaoMapaCotacao.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "dbtools/ImportacaoMCEvolucao.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MdiHost.h"
#include "platform/xbase/Dbf.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace cm {

namespace {

// Numbers this close to zero count as no value: a rate or quantity of 0.0000003 is stored as null.
constexpr double kToleranciaDaImportacao = 0.0000004;

// The engine takes a table's name without its ending; the file may be spelt in any case.
QString ArquivoDaTabela(const QString &prefixo, const QString &tabela)
{
    const QDir pasta(prefixo.isEmpty() ? QStringLiteral(".") : prefixo);
    // The exact spelling wins, so with both "MAPCOT.dbf" and "mapcot.dbf" in a folder the choice
    // is definite; the loop below then accepts any other case.
    const QStringList achados = pasta.entryList({tabela + QStringLiteral(".dbf")}, QDir::Files | QDir::CaseSensitive);
    if (!achados.isEmpty())
        return pasta.filePath(achados.first());
    for (const QString &nome : pasta.entryList(QDir::Files))
        if (nome.compare(tabela + QStringLiteral(".dbf"), Qt::CaseInsensitive) == 0)
            return pasta.filePath(nome);
    // Nothing was found, yet a path is still returned: the caller's open fails on it and the error
    // message can name the file.
    return pasta.filePath(tabela + QStringLiteral(".DBF"));
}

// Turns a column name into its position, or throws. The import looks up all its columns this way
// before the first insert, so a file with a missing column leaves the database untouched.
int CampoDoDbf(const xbase::DbfTable &t, const QString &nome)
{
    const int i = t.fieldIndex(nome);
    if (i < 0)
        throw EErro(QStringLiteral("O arquivo %1 não tem o campo %2").arg(t.path(), nome));
    return i;
}

// Only negative codes are errors. Others, such as the end of the file or a search without a match,
// are normal outcomes that the loops test for themselves.
void VerificarPasso(int codigo, const char *funcao, const xbase::DbfTable &t)
{
    if (codigo < 0)
        throw EErro(QStringLiteral("Erro número %1 ao usar a função \"%2\" no arquivo \"%3\"")
                        .arg(codigo)
                        .arg(QString::fromLatin1(funcao), t.path()));
}

QString TextoConvertido(const xbase::DbfTable &t, int campo)
{
    return t.fieldText(campo).trimmed();
}

QString DataCurta(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// 4 decimals, at most 12 significant digits, in the Brazilian notation.
QString Quantidade(double q)
{
    if (std::fabs(q) <= kToleranciaDaImportacao)
        return {};
    // Counts the digits before the decimal point, to take them from the 12 allowed. 123.5 has 3,
    // which leaves 9, cut to 4 decimals: "123,5000". 1234567890.5 has 10, which leaves 2:
    // "1234567890,50". Below 1 the logarithm would be negative, so the count is set to 0.
    const double inteira = std::fabs(q) < 1 ? 0 : std::floor(std::log10(std::fabs(q))) + 1;
    const int casas = std::clamp(12 - int(inteira), 0, 4);
    return QString::number(q, 'f', casas).replace(u'.', u',');
}

// A missing or unreadable date becomes null in the database, as DataCurta() makes it empty text in
// the list.
QVariant DataDoMapa(const QDate &d)
{
    return d.isValid() ? QVariant(d.startOfDay()) : QVariant();
}

void ExecutarNaImportacao(db::Connection &c, const QString &sql, const QVariantMap &parametros)
{
    db::Dataset d;
    d.setConnection(&c);
    d.setSql(sql);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        if (db::Param *p = d.params().find(it.key()))
            p->setValue(it.value());
    d.execSQL();
}

// Gives exactly three texts, number, code and description, whatever is found, because they fill
// three fixed columns of the result row. A number below 1 gives three blanks; a product absent
// from REF keeps its number and leaves the other two blank.
QStringList ProdutoDoItem(db::Connection &c, int numref)
{
    if (numref < 1)
        return {QString(), QString(), QString()};
    db::Dataset d;
    d.setConnection(&c);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QStringLiteral("select CODREF, IDENT from REF where NUMREF = :N"));
    d.paramByName(QStringLiteral("N")).setValue(numref);
    d.open();
    return {QString::number(numref), d.isEmpty() ? QString() : d.field(0).asString(),
            d.isEmpty() ? QString() : d.field(1).asString()};
}

}

void ImportarMapasDeCotacao(db::Connection &empresa, const QString &pasta, const TAndamentoDaImportacao &andamento)
{
    // Each callback may be left empty; without this one the import cannot be cancelled.
    const auto cancelado = [&] { return andamento.cancelado && andamento.cancelado(); };
    const auto avancar = [&] {
        if (andamento.avancar)
            andamento.avancar();
    };
    const auto linha = [&](const QStringList &l) {
        if (andamento.linha)
            andamento.linha(l);
    };

    const QString prefixo = pasta.trimmed();
    const QString caminhoMapas = ArquivoDaTabela(prefixo, QStringLiteral("MAPCOT"));
    const QString caminhoItens = ArquivoDaTabela(prefixo, QStringLiteral("MAPCOTIT"));
    auto mapas = xbase::DbfTable::open(caminhoMapas);
    if (!mapas)
        throw EErro(QString::fromUtf8("Erro ao abrir arquivo origem: ") + caminhoMapas);
    auto itens = xbase::DbfTable::open(caminhoItens);
    if (!itens)
        throw EErro(QString::fromUtf8("Erro ao abrir arquivo origem: ") + caminhoItens);
    const int mNumero = CampoDoDbf(*mapas, QStringLiteral("NUMMAP")), mFechamento = CampoDoDbf(*mapas, QStringLiteral("DATFECMAP")),
              mAbertura = CampoDoDbf(*mapas, QStringLiteral("DATINIMAP")), mLocal = CampoDoDbf(*mapas, QStringLiteral("LOCAL")),
              mObservacao = CampoDoDbf(*mapas, QStringLiteral("OBSERVACAO")), mTaxa = CampoDoDbf(*mapas, QStringLiteral("TAXA"));
    const int iNumero = CampoDoDbf(*itens, QStringLiteral("NUMMAP")), iProduto = CampoDoDbf(*itens, QStringLiteral("NUMREF")),
              iComplemento = CampoDoDbf(*itens, QStringLiteral("COMPLEMENT")), iQtde = CampoDoDbf(*itens, QStringLiteral("QTDE"));
    // The index by map lives in memory: nothing is written in the folder.
    xbase::NumericIndex indice;
    // The items need not be in map order in their file, as the index brings those of one map
    // together.
    if (indice.build(*itens, iNumero) < 0)
        throw EErro(QString::fromUtf8("Erro ao criar índice temporário do mapa de cotação: ") + caminhoItens);

    // The bar counts the records of both files and moves in tenths: 250 records give a step of 25.
    // Small totals use 1, since 7 / 10 would give a step of 0.
    const int maximo = mapas->recordCount() + itens->recordCount();
    if (andamento.preparar)
        andamento.preparar(maximo, maximo >= 11 ? maximo / 10 : 1);

    int codigo = mapas->top();
    VerificarPasso(codigo, "d4top", *mapas);
    while (codigo != xbase::EndOfFile && !cancelado()) {
        // A map marked as deleted is passed over together with its items, which are only ever
        // reached through their map.
        if (!mapas->deleted()) {
            // One transaction covers a map and its items, so commit() is reached only when the
            // last item is in.
            db::TransactionGuard transacao(empresa);
            // Kept as a double for the index search and the comparison with the items, while the
            // database gets the integer.
            const double numero = mapas->number(mNumero);
            const int mapa = int(numero);
            const QDate abertura = TextoAAAAMMDDParaData(mapas->fieldText(mAbertura));
            const QDate fechamento = TextoAAAAMMDDParaData(mapas->fieldText(mFechamento));
            const QString local = TextoConvertido(*mapas, mLocal);
            const QString observacao = TextoConvertido(*mapas, mObservacao);
            const double taxa = mapas->binaryDouble(mTaxa);
            ExecutarNaImportacao(empresa,
                     QStringLiteral("insert into MAPCOT (NUMMAP, DATFECMAP, DATINIMAP, LOCAL, OBSERVACAO, TAXA) values (:N, :F, :I, :L, :O, :T)"),
                     {{QStringLiteral("N"), mapa},
                      {QStringLiteral("F"), DataDoMapa(fechamento)},
                      {QStringLiteral("I"), DataDoMapa(abertura)},
                      {QStringLiteral("L"), local.isEmpty() ? QVariant() : QVariant(local)},
                      {QStringLiteral("O"), observacao.isEmpty() ? QVariant() : QVariant(observacao)},
                      {QStringLiteral("T"), std::fabs(taxa) > kToleranciaDaImportacao ? QVariant(taxa) : QVariant()}});
            linha({QString(), QString::number(mapa), local, DataCurta(abertura), DataCurta(fechamento), QString(), QString(), QString(),
                   QString(), QString()});

            // A map without items fails this search, skips the loop and is still committed.
            int c = indice.seek(numero);
            VerificarPasso(c, "d4seek", *itens);
            // The index runs on into the next map, so the number has to be checked at each step:
            // with items of maps 12, 12 and 13, the third ends the loop for map 12.
            while (c == xbase::Success && itens->number(iNumero) == numero && !cancelado()) {
                if (!itens->deleted()) {
                    const int produto = int(itens->number(iProduto));
                    const QString complemento = TextoConvertido(*itens, iComplemento);
                    const double qtde = itens->binaryDouble(iQtde);
                    ExecutarNaImportacao(empresa,
                             QStringLiteral("insert into MapcotIt (NUMREF, COMPLEMENT, QTDE, NUMMAP) values (:R, :C, :Q, :N)"),
                             {{QStringLiteral("R"), produto},
                              {QStringLiteral("C"), complemento.isEmpty() ? QVariant() : QVariant(complemento)},
                              {QStringLiteral("Q"), qtde > kToleranciaDaImportacao ? QVariant(qtde) : QVariant()},
                              {QStringLiteral("N"), mapa}});
                    // Five texts, three for the product and two more make ten, the same columns as
                    // the map's own row above.
                    linha(QStringList{QString(), QString::number(mapa), QString(), QString(), QString()} + ProdutoDoItem(empresa, produto) +
                          QStringList{complemento, Quantidade(qtde)});
                }
                avancar();
                // Moves along the index, not the table, or the next record could belong to another
                // map.
                c = indice.skip();
                VerificarPasso(c, "d4skip", *itens);
            }
            // Undoes the map under way, even when the cancel came after its last item. Maps
            // committed earlier stay, so a cancelled import leaves whole maps only.
            if (cancelado()) {
                transacao.rollback();
                break;
            }
            transacao.commit();
        }
        avancar();
        codigo = mapas->skip();
        VerificarPasso(codigo, "d4skip", *mapas);
    }
}

}

TImportacaoMapaCotacao::TImportacaoMapaCotacao(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ImportacaoMapaCotacao"));
    setWindowTitle(QString::fromUtf8("Importação de Mapa de Cotação"));
    auto *layout = new QVBoxLayout(this);
    auto *grupo = new QGroupBox(QStringLiteral("Pasta com os mapas a importar"), this);
    grupo->setObjectName(QStringLiteral("grpPasta"));
    auto *linhaPasta = new QHBoxLayout(grupo);
    edtPasta = new QLineEdit(grupo);
    edtPasta->setObjectName(QStringLiteral("edtPasta"));
    btnPasta = new QToolButton(grupo);
    btnPasta->setObjectName(QStringLiteral("btnPasta"));
    btnPasta->setText(QStringLiteral("..."));
    linhaPasta->addWidget(edtPasta, 1);
    linhaPasta->addWidget(btnPasta);
    layout->addWidget(grupo);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnImportar = new QPushButton(QStringLiteral("Importar"), this);
    btnImportar->setObjectName(QStringLiteral("btnImportar"));
    btnImportar->setDefault(true);
    btnImportar->setAutoDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(btnImportar);
    botoes->addWidget(btnCancelar);
    layout->addLayout(botoes);
    layout->addStretch(1);
    resize(460, 130);

    Memoria.addText(QStringLiteral("edtPasta.Text"), [this] { return edtPasta->text(); }, [this](const QString &t) { edtPasta->setText(t); });
    connect(btnPasta, &QToolButton::clicked, this, [this] {
        // The dialog returns empty text when cancelled, and the folder already typed is then kept.
        const QString pasta = QFileDialog::getExistingDirectory(this, QStringLiteral("Pasta com os mapas a importar"), edtPasta->text());
        if (!pasta.isEmpty())
            edtPasta->setText(QDir::toNativeSeparators(pasta));
    });
    connect(btnImportar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TImportacaoMapaCotacao::btnImportarClick"), [this] { btnImportarClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, [this] { close(); });
    InicializarCustomizacao();
}

void TImportacaoMapaCotacao::btnImportarClick()
{
    TAmpulheta ampulheta;
    auto *evolucao = new TImportacaoMCEvolucao(this);
    evolucao->Iniciar();
    evolucao->DefinirFase(QStringLiteral("Importando..."));
    // Lets the progress window paint before the import holds the thread. A cancel may already
    // arrive here, which is why Cancelado() is tested before starting.
    QCoreApplication::processEvents();
    bool falhou = false;
    try {
        // The callbacks are matched by position, so their order must follow the fields of
        // TAndamentoDaImportacao.
        if (!evolucao->Cancelado())
            cm::ImportarMapasDeCotacao(ModuloDados->Empresa, edtPasta->text(),
                                       {[evolucao] { return evolucao->Cancelado(); },
                                        [evolucao](int maximo, int passo) { evolucao->PrepararBarra(maximo, passo); },
                                        [evolucao] { evolucao->AvancarBarra(); },
                                        [evolucao](const QStringList &l) {
                                            // Maps and items each report one row, so the count
                                            // covers both.
                                            evolucao->AdicionarLinha(l);
                                            evolucao->ContarRegistro();
                                        }});
    } catch (const EAbort &) {
        // An abort is passed on to the caller instead of being listed as an error, so Concluir()
        // is not reached.
        evolucao->Terminar(false);
        throw;
    } catch (const std::exception &e) {
        // The error ends here as a row in the list, next to those already imported. Maps committed
        // before it remain in the database.
        falhou = true;
        evolucao->AdicionarLinha({MensagemDaExcecao(e)});
    }
    // Reached after a full run, a cancel or a listed error; only the last sets `falhou`.
    evolucao->Concluir(falhou);
}

void AbrirImportacaoMapaCotacao(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TImportacaoMapaCotacao(ui::mainWindow(), std::move(solicitante)));
}
