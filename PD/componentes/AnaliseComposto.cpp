/*
 * Rebuilds the rows of DOCRECIT marked Componente = 'S' from the document's other rows and the
 * factors in Composto. The menu action opens the dialog, and its Sim button starts
 * RecalcularComponentes, which collects the document numbers by type and hands them one by one to
 * RecalcularComponentesDoDocumento. There PartesDoItem splits an item into shares, the shares of
 * equal products are merged, and one row per product is inserted. A failure in a document rolls
 * that document back and travels up to the button's handler, ending the run; a cancel arrives as
 * EAbort from the progress object and ends it quietly.
 */
#include "PD/componentes/AnaliseComposto.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/evolucao/Evolucao.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <map>

namespace pd {

// Works in two passes, since a share needs the sum of the factors first. With quantity 1, unit
// value 10.00 and three factors of 1, the shares are 3.33 each, 9.99 together, and the last one
// becomes 3.34, so the parts add up to the item's value again.
std::vector<TParteDoComponente> PartesDoItem(double qtde, double valorUnitario, const std::vector<TFatorDoComponente> &fatores)
{
    std::vector<TParteDoComponente> partes;
    // An item without a composition yields no parts and so no component row; the early return also
    // keeps partes.back() below off an empty vector.
    if (fatores.empty())
        return partes;
    const double valorDoItem = Arredondar(qtde * valorUnitario, true);
    double soma = 0;
    for (const TFatorDoComponente &f : fatores)
        soma += f.fator;
    double distribuido = 0;
    for (const TFatorDoComponente &f : fatores) {
        // Factors are weights, not percentages: 2 and 6 give 0.25 and 0.75. The test avoids a
        // division by zero, in which case the shares are 0 here and the whole value reaches the
        // last component through the remainder.
        const double fatorValor = soma > 0 ? f.fator / soma : 0.0;
        const double parte = Arredondar(fatorValor * valorDoItem);
        // The quantity uses the raw factor, not its share of the sum: factor 0.5 on an item of 3
        // gives 1.5.
        partes.push_back({f.produto, ArredondarCasas(f.fator * qtde, 3), parte});
        distribuido += parte;
    }
    // The difference can be negative too, when the shares were rounded up. The outer rounding
    // clears the binary residue that adding and subtracting doubles leaves behind.
    partes.back().valor = Arredondar(partes.back().valor + (valorDoItem - distribuido));
    return partes;
}

// The strings are matched against DOCREC.TIPO, so spelling and accents have to agree with the
// stored values. The list is built on the first call and lives until the program ends, which keeps
// the returned reference valid.
const QStringList &TiposDasNotasDeVenda()
{
    static const QStringList tipos{QStringLiteral("Venda"), QStringLiteral("Simples faturamento"), QStringLiteral("Simples remessa"),
                                   QString::fromUtf8("Simples remessa não tributada")};
    return tipos;
}

namespace {

// Returns an open dataset that the caller owns. The keys of valores are the parameter names as
// they stand after the colon in sql, and they are filled in before the open.
std::unique_ptr<db::Dataset> Ler(db::Connection &conexao, const QString &sql, const QVariantMap &valores)
{
    auto d = std::make_unique<db::Dataset>(QStringLiteral("qryAnaliseComposto"));
    d->setConnection(&conexao);
    d->setLockType(db::LockType::ReadOnly);
    d->setSql(sql);
    for (auto v = valores.cbegin(); v != valores.cend(); ++v)
        d->paramByName(v.key()).setValue(v.value());
    d->open();
    return d;
}

}

void RecalcularComponentesDoDocumento(db::Connection &conexao, int numint)
{
    // The delete and the inserts share this transaction, so a failure halfway does not leave the
    // document without its component rows.
    conexao.beginTransaction();
    try {
        const QVariantMap doc{{QStringLiteral("NUMINT"), numint}};
        db::Dataset apagar(QStringLiteral("qryApagarComponentes"));
        apagar.setConnection(&conexao);
        apagar.setSql(QStringLiteral("delete from DOCRECIT where NUMINT = :NUMINT and Componente = 'S'"));
        apagar.paramByName(QStringLiteral("NUMINT")).setValue(numint);
        apagar.execSQL();
        // The coalesce keeps rows whose Componente is null: a bare null <> 'S' is not true in SQL
        // and would drop them. The order by ID_ITEM fixes the order in which products are first
        // met, and with it the order of the inserts.
        const auto itens = Ler(conexao, QStringLiteral("select NUMREF, QTDE, VALOR from DOCRECIT where NUMINT = :NUMINT "
                                                       "and coalesce(Componente, 'N') <> 'S' order by ID_ITEM"), doc);
        // one row per component product of the document, in the order they first came
        std::vector<int> ordem;
        // Keyed by product, with the quantity first and the value second. A map iterates by key,
        // so ordem keeps the order of arrival apart from it.
        std::map<int, std::pair<double, double>> linhas;
        for (itens->first(); !itens->eof(); itens->next()) {
            const auto composicao = Ler(conexao, QStringLiteral("select Produto, Fator from Composto where NUMREF = :NUMREF"),
                                        {{QStringLiteral("NUMREF"), itens->field(0).value()}});
            std::vector<TFatorDoComponente> fatores;
            for (composicao->first(); !composicao->eof(); composicao->next())
                fatores.push_back({composicao->field(0).asInteger(), composicao->field(1).asFloat()});
            for (const TParteDoComponente &p : PartesDoItem(itens->field(1).asFloat(), itens->field(2).asFloat(), fatores)) {
                // The test has to come before linhas[p.produto], which creates the entry. A
                // product found in two items, with quantities 2 and 3, enters ordem once and ends
                // as one row of 5.
                if (!linhas.count(p.produto))
                    ordem.push_back(p.produto);
                auto &l = linhas[p.produto];
                l.first += p.qtde;
                // Rounding after each addition keeps the running total on whole cents, so doubles
                // gather no residue over many items.
                l.second = Arredondar(l.second + p.valor);
            }
        }
        db::Dataset gravar(QStringLiteral("qryGravarComponente"));
        gravar.setConnection(&conexao);
        // The value goes to Valorcomp and is the total of the row, whereas VALOR, read from the
        // items above, is a unit value that PartesDoItem multiplies by the quantity.
        gravar.setSql(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, Valorcomp, Componente) values (:NUMINT, :NUMREF, :QTDE, :VALOR, 'S')"));
        for (const int produto : ordem) {
            gravar.paramByName(QStringLiteral("NUMINT")).setValue(numint);
            gravar.paramByName(QStringLiteral("NUMREF")).setValue(produto);
            gravar.paramByName(QStringLiteral("QTDE")).setValue(ArredondarCasas(linhas[produto].first, 3));
            gravar.paramByName(QStringLiteral("VALOR")).setValue(linhas[produto].second);
            gravar.execSQL();
        }
        conexao.commit();
    } catch (...) {
        // The transaction may already be over when the exception arrives, so it is checked before
        // the rollback. The bare throw then passes the same exception on to the caller.
        if (conexao.inTransaction())
            conexao.rollback();
        throw;
    }
}

// The progress object is optional: with a null evolucao there is no progress and no way to cancel,
// and the result is true unless an exception leaves the function.
bool RecalcularComponentes(db::Connection &conexao, TEvolucao *evolucao)
{
    QStringList tipos;
    // The types are placed in the SQL text as quoted literals, with inner quotes doubled. The copy
    // QString(t) is needed because replace changes the string in place and t is const.
    for (const QString &t : TiposDasNotasDeVenda())
        tipos << u'\'' + QString(t).replace(u'\'', QStringLiteral("''")) + u'\'';
    const auto documentos = Ler(conexao, QStringLiteral("select NUMINT from DOCREC where TIPO in (%1) order by NUMINT").arg(tipos.join(u',')), {});
    // The numbers are gathered before any document is touched, which gives the progress its total
    // and keeps the loop below independent of the cursor.
    std::vector<int> numeros;
    for (documentos->first(); !documentos->eof(); documentos->next())
        numeros.push_back(documentos->field(0).asInteger());
    if (evolucao)
        evolucao->Preparar(100, int(numeros.size()), 1);
    for (const int numint : numeros) {
        RecalcularComponentesDoDocumento(conexao, numint);
        if (evolucao) {
            // The step is taken after the document's commit, so an EAbort here undoes nothing. It
            // covers AvancarItem alone; an exception from the recalculation itself is not turned
            // into false. A cancel on the last document still returns false, although all were
            // done.
            try {
                evolucao->AvancarItem();
            } catch (const EAbort &) {
                return false;
            }
        }
    }
    return true;
}

}

TAnaliseComposto::TAnaliseComposto(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("AnaliseComposto"));
    setWindowTitle(QString::fromUtf8("Análise de Compostos"));
    auto *raiz = new QVBoxLayout(this);
    for (const char *linha : {"Esta rotina irá corrigir os valores dos componentes", "nas notas de venda.",
                              "A alteração irá afetar os valores apresentados no", "relatório de registro de controle de produção e estoque",
                              "do módulo fiscal.", "Deseja realmente recalcular os valores dos componentes?"}) {
        auto *l = new QLabel(QString::fromUtf8(linha), this);
        l->setAlignment(Qt::AlignCenter);
        raiz->addWidget(l);
    }
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    auto *sim = new QPushButton(QStringLiteral("Sim"), this);
    sim->setObjectName(QStringLiteral("btnSim"));
    auto *nao = new QPushButton(QString::fromUtf8("Não"), this);
    nao->setObjectName(QStringLiteral("btnNao"));
    botoes->addWidget(sim);
    botoes->addWidget(nao);
    botoes->addStretch();
    raiz->addLayout(botoes);
    // Sim runs through Protegido under the handler's name, while Não merely sets the modal result
    // and touches no data.
    connect(sim, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TAnaliseComposto::btnSimClick"), [this] { btnSimClick(); }));
    connect(nao, &QPushButton::clicked, this, [this] { ui::setModalResult(this, int(ui::ModalResult::Cancel)); });
}

// Without ModuloDados nothing is recalculated and the dialog just closes with Ok.
void TAnaliseComposto::btnSimClick()
{
    if (ModuloDados) {
        auto *evolucao = new TEvolucao(this);
        // Set before the unique_ptr takes over, so that the window has one owner and is destroyed
        // at the end of this block, not by its own closing.
        evolucao->LiberarAoFechar = false;
        std::unique_ptr<TEvolucao> dono(evolucao);
        evolucao->Iniciar();
        try {
            pd::RecalcularComponentes(ModuloDados->Empresa, evolucao);
        } catch (...) {
            // The progress is ended on the failure path as well, before the exception goes on; in
            // that case the Ok result below is not reached and the dialog gets no modal result
            // from here.
            evolucao->Terminar(false);
            throw;
        }
        evolucao->Terminar(false);
    }
    ui::setModalResult(this, int(ui::ModalResult::Ok));
}

namespace pd {

void AbrirAnaliseComposto()
{
    // The dialog lives on the stack, so it is destroyed when runModal returns; the main window is
    // its parent for the time it is shown.
    TAnaliseComposto janela(ui::mainWindow());
    ui::runModal(&janela);
}

void RegistrarAnaliseComposto()
{
    RegistrarAcoesDoModulo(QStringLiteral("PD"), {{itm::imnValoresDosComponentes, [](const TPedidoDoMenu &) { AbrirAnaliseComposto(); }}});
}

}
