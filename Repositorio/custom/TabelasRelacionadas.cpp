// The containers an entity's item tables get on a generic edit screen: a tab or a side panel
// for each "1-1" table, a grid for each "1-n" one, and their own item tables inside them.
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/custom/ModificacoesDaTela.h"
#include "Repositorio/custom/ObjetosAgregados.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/ScrollBox.h"

#include <QTabWidget>

// A null pai marks the top level of the walk; below it, each container made becomes the pai of the
// call that places its own item tables. guias, guiasCriadas, nomes and base are references shared
// by the whole recursion, so what a nested call changes is seen by the items placed after it.
void TLibCamposAgregados::AgregarEdicaoDasTabelasRelacionadas(const QString &tabela, const QString &modo,
                                                              QWidget *painelBase, QTabWidget *&guias, bool &guiasCriadas,
                                                              QList<QPair<QString, QWidget *>> &nomes, QWidget *&base,
                                                              QWidget *pai)
{
    if (!ModuloDados)
        return;
    db::Dataset itens(QStringLiteral("qryItensDaTabela"));
    itens.setLockType(db::LockType::ReadOnly);
    itens.setConnection(&ModuloDados->Empresa);
    // Descending mode puts the "1-n" grids before the "1-1" tabs or panels; TITULO orders the
    // tables within each mode.
    itens.setSql(QStringLiteral("select NOME, TITULO, ITEM_MODO from TabAgr where ITEM_DE = :tabela order by ITEM_MODO desc, TITULO"));
    itens.paramByName(QStringLiteral("tabela")).setValue(tabela);
    itens.open();
    struct TItem {
        QString nome, titulo, modo;
    };
    // Rows are copied and the query closed before any container is made, so no cursor stays open
    // on the company connection while each level of the recursion opens its own.
    std::vector<TItem> lidos;
    for (itens.first(); !itens.eof(); itens.next())
        lidos.push_back({itens.fieldByName(QStringLiteral("NOME")).asString().trimmed(),
                         itens.fieldByName(QStringLiteral("TITULO")).asString(),
                         itens.fieldByName(QStringLiteral("ITEM_MODO")).asString().trimmed()});
    itens.close();
    TModificacoesDaTela modificacoes(*this);
    for (const TItem &item : lidos) {
        // A skipped table takes its own item tables with it, since the recursion below is not
        // reached. Under either filter a row with an invalid mode is also skipped here, so the
        // exception is raised only when modo is neither of the two.
        if ((modo == u"Incluir só 1-n" && item.modo != u"1-n") || (modo == u"Incluir só 1-1" && item.modo != u"1-1"))
            continue;
        QWidget *novo = nullptr;
        if (item.modo == u"1-1") {
            if (pai) {
                modificacoes.FormAgrParametros = {QStringLiteral("NovoPainel=sbDe") + item.nome, QStringLiteral("Onde=A direita")};
                novo = modificacoes.AcrescentarPainel(pai);
            } else {
                // The tab control is made at the first top-level "1-1" table and reused by the
                // next ones; guiasCriadas is set only when it was made here, not when it was
                // passed in.
                if (!guias) {
                    modificacoes.FormAgrParametros = {QStringLiteral("NovoPainel=pgInfo"), QStringLiteral("Titulo=Principal")};
                    guias = modificacoes.EmbutirEmPainelComGuias(painelBase);
                    guiasCriadas = true;
                }
                modificacoes.FormAgrParametros = {QStringLiteral("NovoPainel=sb") + item.nome, QStringLiteral("Titulo=") + item.titulo};
                novo = modificacoes.NovaGuia(guias);
            }
        } else if (item.modo == u"1-n") {
            modificacoes.FormAgrParametros = {QStringLiteral("NovoPainel=gdDe") + item.nome,
                                              pai ? QStringLiteral("Onde=A direita") : QStringLiteral("Onde=Embaixo"),
                                              QStringLiteral("Grid=Sim")};
            novo = modificacoes.AcrescentarPainel(pai ? pai : base);
            // The next top-level grid goes below this one, so grids stack downwards.
            if (!pai)
                base = novo;
        } else {
            throw EErro(QStringLiteral("Tabela '%1' item de '%2' está com o modo de relacionamento inválido, deve ser '1-1' ou '1-n'")
                            .arg(item.nome, tabela));
        }
        if (!novo)
            continue;
        // Added before the recursion, so a master comes before its items in the list.
        nomes.append({item.nome, novo});
        // When the master is itself the base, the control that now holds the new container becomes
        // the base. With grid B as base and its item C placed at its right, the next top-level
        // grid goes below C's parent, not below B alone.
        if (pai && pai == base)
            base = ui::parentControl(novo);
        AgregarEdicaoDasTabelasRelacionadas(item.nome, modo, painelBase, guias, guiasCriadas, nomes, base, novo);
    }
}

// The table of the first field decides the data source for the whole list, so the fields are
// expected to belong to one table.
void TLibCamposAgregados::AcrescentarComponentesNoPainelDeAutoEdicao(QWidget *conteiner, const TListaDeCamposEditaveis &itens,
                                                                     bool margens)
{
    if (!conteiner || itens.Quantidade() == 0)
        return;
    const QString tabela = itens[0].tabela;
    if (auto *grade = qobject_cast<ui::DatasetGrid *>(conteiner)) {
        if (!grade->dataSource())
            grade->setDataSource(ObterDataSource(tabela, false));
        if (!grade->dataSource() || !grade->dataSource()->dataset())
            throw EErro(QStringLiteral("Tabela '%1' não contém 'DataSource'").arg(tabela));
        db::Dataset &dados = *grade->dataSource()->dataset();
        // The dataset is closed while the columns are added and reopened only if it was open on
        // entry.
        const bool aberto = dados.isActive();
        dados.close();
        for (const TCampoEditavel *campo : itens)
            ExibirCampoNoGrid(ItemParaExibir(*campo), *grade, QString());
        if (aberto)
            dados.open();
        grade->applySelected();
        return;
    }
    db::DataSource *fonte = ObterDataSource(tabela, false);
    if (!fonte)
        return;
    // Positions count from 1 and go with the total, so the last field gets posicao equal to
    // Quantidade().
    int posicao = 1;
    for (const TCampoEditavel *campo : itens)
        ExibirCampoNoPainel(ItemParaExibir(*campo), fonte, conteiner, posicao++, itens.Quantidade(), margens);
}
