// The fields a customised window edits on its panels: those of its entity's tables that may
// be edited, placed by the routine's "Campo editado" rows, and the controls made for them.
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/custom/InfoTab.h"
#include "Repositorio/custom/ObjTabela.h"
#include "Repositorio/custom/ObjetosAgregados.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/ParametrosDaRotina.h"
#include "Repositorio/core/RotinasSQL.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "Repositorio/forms/edicao/EdicaoComConsulta.h"
#include "platform/db/DataSource.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/DatasetGrid.h"

namespace {

bool MesmoNome(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}

// Types S, A and K are refused, as are fields that tie an item to its master. Of the three
// accepted modes, DicDados holds only outside edit windows: such a field gives true with
// janelaDeEdicao false and false with it true.
bool TLibCamposAgregados::CampoPodeSerEditado(const TInfoCmp &info, bool janelaDeEdicao)
{
    const QChar tipo = info.ObterTipo();
    if (tipo == u'S' || tipo == u'A' || tipo == u'K')
        return false;
    if (info.Item == u"1-1" || info.Item == u"1-n")
        return false;
    if (info.Modo != u"Agregado" && info.Modo != u"Modificado" && info.Modo != u"DicDados")
        return false;
    return !(janelaDeEdicao && info.Modo == u"DicDados");
}

// Works in two steps: it collects the editable fields of the entity, then places them by the
// stored rows. Whether camposEditaveis_ is null is itself a piece of state: null means that the
// window's fields live in the aggregated objects, and the other methods branch on it.
void TLibCamposAgregados::MontarListaDeCamposEditaveis()
{
    const bool autoEdicao = janela_ && ui::isVclClass(janela_, QStringLiteral("TAutoEdicao"));
    camposEditaveis_.reset();
    if (edicao_ || autoEdicao) {
        camposEditaveis_ = std::make_unique<std::vector<std::unique_ptr<TCampoEditavel>>>();
        TInfoTab *info = objTabela_ ? objTabela_->ObterInfoTab(objTabela_->ObterNomeDaTabela()) : nullptr;
        // Leaves an empty list, not a null one, so that a record window without an entity still
        // counts as a record window for the methods that test the pointer.
        if (!info)
            return;
        for (int i = 0; i < info->ObterQuantidadeDeCampos(); ++i) {
            TInfoCmp &cmp = *info->ObterInfoCmpPorIndice(i);
            if (!CampoPodeSerEditado(cmp, edicao_ != nullptr))
                continue;
            auto item = std::make_unique<TCampoEditavel>();
            item->campo = cmp.ObterCampo();
            item->tamanho = cmp.Tamanho;
            item->tabela = info->NomeDaTabela();
            item->lookupQuery = cmp.LookupQuery;
            item->lookupQueryAuxiliar = cmp.LookupQueryAuxiliar;
            item->valoresAssumidos = cmp.ValoresAssumidos;
            item->descricao = cmp.Descricao;
            // The field's definition forms the base of its parameters; a stored row is copied over
            // it further down.
            QStringList definicao;
            MontarDefinicaoDoCampo(item->tabela, cmp.NomeDoCampo(), &definicao);
            item->parametros = std::make_unique<TListaDeParametros>(definicao);
            camposEditaveis_->push_back(std::move(item));
        }
    }
    const int rotina = NumeroDaRotina();
    if (rotina < 1 || !ModuloDados)
        return;
    db::Dataset linhas(QStringLiteral("qryFormAgrDoForm"));
    linhas.setLockType(db::LockType::ReadOnly);
    linhas.setConnection(&ModuloDados->Empresa);
    linhas.setSql(QStringList{QStringLiteral("select * from FormAgr where fkPrgAgr=:fkPrgAgr and Nome='Campo editado'"),
                              QStringLiteral("order by Painel, Ordem")});
    linhas.paramByName(QStringLiteral("fkPrgAgr")).setValue(rotina);
    linhas.open();
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        const QString painel = linhas.fieldByName(QStringLiteral("Painel")).asString();
        const int ordem = linhas.fieldByName(QStringLiteral("Ordem")).asInteger();
        const QString parametros = linhas.fieldByName(QStringLiteral("Parametros")).asString();
        // In windows without a list the row is handed to the aggregated object instead.
        if (!camposEditaveis_) {
            AtribuirLinhaDeCampoEditadoAoObjeto(painel, ordem, parametros);
            continue;
        }
        const TListaDeParametros pares(LerCommaText(parametros));
        // A row finds its field by table and name, ignoring case, and one that finds none is
        // passed over. When two rows name the same field, the later one in Painel and Ordem order
        // sets the final panel and position.
        for (auto &item : *camposEditaveis_) {
            if (!MesmoNome(item->tabela, pares.Valor(QStringLiteral("Tabela"))) || !item->campo
                || !MesmoNome(item->campo->fieldName(), pares.Valor(QStringLiteral("Campo"))))
                continue;
            item->painel = painel;
            item->ordem = ordem;
            if (!item->parametros)
                item->parametros = std::make_unique<TListaDeParametros>();
            CopiarMatrizDeParametros(pares, *item->parametros);
            break;
        }
    }
}

// The result tells whether this window keeps a list, not whether the field was found: true also
// comes back when no item matches. False leaves the placement to the aggregated objects.
bool TLibCamposAgregados::AtribuirCampoEditadoNaLista(const QString &tabela, const QString &campo, int ordem,
                                                      const QString &parametros, const QString &painel)
{
    if (!camposEditaveis_)
        return false;
    for (auto &item : *camposEditaveis_) {
        if (item->tabela.toUpper() != tabela.toUpper() || !item->campo || item->campo->fieldName().toUpper() != campo.toUpper())
            continue;
        // An order below 1 takes the field off its panel, which is how GravarCamposEditados calls
        // for its old rows, with -1. With the panel emptied, the field shows up again in
        // ObterCamposEditaveisSemPainel.
        if (ordem < 1) {
            item->painel.clear();
            item->ordem = 0;
            if (item->parametros) {
                item->parametros->AssinalarValor(QStringLiteral("Painel"), {});
                item->parametros->AssinalarValor(QStringLiteral("Ordem"), {});
            }
        } else {
            item->painel = painel;
            item->ordem = ordem;
            if (!item->parametros)
                item->parametros = std::make_unique<TListaDeParametros>();
            CopiarMatrizDeParametros(TListaDeParametros(LerCommaText(parametros)), *item->parametros);
        }
        break;
    }
    return true;
}

// Adds to whatever lista already holds and then sorts the whole of it. The items still belong to
// camposEditaveis_, so the list must not outlive a new call of MontarListaDeCamposEditaveis. The
// panel name must match in letter case.
void TLibCamposAgregados::AcrescentarCamposEditaveisDoPainel(TListaDeCamposEditaveis &lista, const QString &painel) const
{
    if (!camposEditaveis_)
        return;
    for (auto &item : *camposEditaveis_)
        if (item->painel == painel)
            lista.Acrescentar(item.get());
    lista.OrdenarPorOrdem();
}

// Table names are compared with their letter case here, and the items come in the order of the
// entity's fields, unsorted. They are borrowed pointers, and a window without a list gives an
// empty result.
TListaDeCamposEditaveis TLibCamposAgregados::ObterCamposEditaveisSemPainel(const QString &tabela) const
{
    TListaDeCamposEditaveis lista;
    if (camposEditaveis_)
        for (auto &item : *camposEditaveis_)
            if (item->tabela == tabela && item->painel.isEmpty())
                lista.Acrescentar(item.get());
    return lista;
}

// Gathers in one value what the display routines need, so that list fields and aggregated objects
// can go through the same code. An item without a field keeps its texts and parameters but gets no
// lookup query.
TLibCamposAgregados::TItemParaExibir TLibCamposAgregados::ItemParaExibir(const TCampoEditavel &campo)
{
    TItemParaExibir item;
    item.campo = campo.campo;
    item.tamanho = campo.tamanho;
    item.tabela = campo.tabela;
    item.descricao = campo.descricao;
    item.valoresAssumidos = campo.valoresAssumidos;
    if (campo.parametros) {
        item.parametros = campo.parametros->Linhas();
        item.objeto = ObterObjetoNomeado(*campo.parametros);
    }
    const QString tipoDoObjeto = campo.ObterParametro(QStringLiteral("TipoDoObjeto"));
    if (tipoDoObjeto == u"TEdicaoComConsulta" && campo.parametros && campo.parametros->Contem(QStringLiteral("DataSet")))
        item.consulta = campo.parametros->Objeto(QStringLiteral("DataSet")).DataSet();
    if (campo.campo) {
        // For TEdicaoComConsulta the query comes from the DataSet parameter above; without this
        // test the field's lookup query would replace it.
        if (tipoDoObjeto != u"TEdicaoComConsulta")
            item.consulta = ObterLookupQuery(*campo.campo, QStringLiteral("Lkp"), campo.lookupQuery);
        item.consultaAuxiliar = ObterLookupQuery(*campo.campo, QStringLiteral("LkpAux"), campo.lookupQueryAuxiliar);
    }
    return item;
}

// Clears the container, lists its fields by the stored panel name and makes a control or a grid
// column for each. With dosObjetos true, both the list and the data sources are looked up through
// the aggregated objects, where tabela is matched against dataset names.
void TLibCamposAgregados::AcrescentarComponentesNoPainel2(QWidget *conteiner, bool dosObjetos)
{
    if (!conteiner)
        return;
    // What an earlier build made here goes first, so that a rebuild shows each field once.
    RemoverControlesAgregados(conteiner);
    // The window itself is stored under its base name and a panel under its object name. This has
    // to agree with NomeDoPainelGravado, or the rows saved for the window would not be found.
    const QString nome = conteiner == janela_ ? ObterNomeBase(conteiner->objectName()) : conteiner->objectName();
    TListaDeCamposEditaveis lista = MontarListaDeCamposParaEditarNoPainel(nome, dosObjetos);
    auto *grade = qobject_cast<ui::DatasetGrid *>(conteiner);
    int posicao = 1;
    for (const TCampoEditavel *campo : lista) {
        const TItemParaExibir item = ItemParaExibir(*campo);
        const QString tipoDoObjeto = campo->ObterParametro(QStringLiteral("TipoDoObjeto"));
        // These two kinds are shown with no data source, so they are dealt with before one is
        // searched for.
        if (tipoDoObjeto == u"TEditConsulta" || tipoDoObjeto == u"TEdicaoComConsulta") {
            ExibirCampoNoPainel(item, nullptr, conteiner, posicao++, lista.Quantidade(), true);
            continue;
        }
        db::DataSource *fonte = nullptr;
        if (campo->campo) {
            fonte = ObterDataSource(campo->tabela, dosObjetos);
            // Only fields of aggregated objects get a source made for them here. For the others a
            // missing source stays null, which a panel accepts as argument and a grid refuses
            // below unless it has its own.
            if (!fonte && dosObjetos) {
                fontesCriadas_.push_back(std::make_unique<db::DataSource>(&campo->campo->dataset()));
                fonte = fontesCriadas_.back().get();
            }
        }
        if (grade) {
            // A grid with no source takes the one of the first field that has it; later fields do
            // not replace it.
            if (!grade->dataSource() && fonte)
                grade->setDataSource(fonte);
            // Tested after the assignment above, so the error arises only when neither the grid
            // nor the field brings a source with a dataset.
            if (!grade->dataSource() || !grade->dataSource()->dataset())
                throw EErro(QStringLiteral("Tabela '%1' não contém 'DataSource', necessário para exibição em grid").arg(campo->tabela));
            ExibirCampoNoGrid(item, *grade, campo->ObterParametro(QStringLiteral("ColunaAnterior")));
        } else {
            ExibirCampoNoPainel(item, fonte, conteiner, posicao++, lista.Quantidade(), true);
        }
    }
    // The columns are applied once, after the last field, and not for each one.
    if (grade)
        grade->applySelected();
}
