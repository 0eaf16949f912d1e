/*
 * Shows the items of one service order in a grid and carries the menu actions that edit, select,
 * mark and delete them. Abrir opens the look-up lists and then the item query, whose beforeOpen
 * handler fills the caches that the calculated fields read row by row. The grid is made late, by
 * Grade, and gets its colours cell by cell from a function that works on plain values. Deletions
 * and print marks are written by item id in their own transaction, after which the query is
 * refreshed; editing is handed to a separate window together with the query.
 */
#include "fleet/execucao/ItensDaOS.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "fleet/Veiculo.h"
#include "fleet/execucao/EdicaoOSItem.h"
#include "fleet/execucao/OrdemDeTabulacao_p.h"
#include "fleet/os/OrdemDeServico.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/WidgetEvents.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Values at or below this count as zero, so a last measurement or an upper limit of 0 leaves its
// column empty.
const double kToleranciaDosItens = 0.0000004;
// Colours in the stored form (blue byte highest).
constexpr int kVermelho = 0x0000FF, kFucsia = 0xFF00FF, kAqua = 0xFFFF00, kAzulCeu = 0xF0CAA6, kPrata = 0xC0C0C0, kLima = 0x00FF00;

// Prepares without opening: the caller fills the parameters named in the text and opens the
// dataset itself.
void leituraDosItens(db::Dataset &d, db::Connection &c, const QString &sql)
{
    d.setLockType(db::LockType::ReadOnly);
    d.setConnection(&c);
    d.setSql(sql);
}

// The first row's `resultado` for each value of `chave` in `lista`, as its look-up finds it.
void indexarLista(db::Dataset &lista, const QString &chave, const QString &resultado, QHash<QString, QVariant> &indice)
{
    // Cleared before the early return, so a closed or empty list leaves an empty index and not the
    // entries of the previous order.
    indice.clear();
    if (!lista.isActive() || lista.isEmpty())
        return;
    // The walk moves the list's own cursor, so its place is kept in a bookmark and the controls
    // stay off until it is back there.
    lista.disableControls();
    const auto onde = lista.bookmark();
    const db::Field &k = lista.fieldByName(chave);
    const db::Field &r = lista.fieldByName(resultado);
    // Null keys are skipped and the first row of a repeated key wins. Keys are held as text, so
    // whoever looks one up has to pass the same text form.
    for (lista.first(); !lista.eof(); lista.next())
        if (!k.isNull() && !indice.contains(k.asString()))
            indice.insert(k.asString(), r.value());
    lista.gotoBookmark(onde);
    lista.enableControls();
}

// Runs one statement and returns the number of rows it touched, which the deletion uses to notice
// a row that changed meanwhile. It begins no transaction of its own; the callers here have already
// opened one on the connection.
int executarNosItens(db::Connection &c, const QString &sql, const QVariantMap &parametros)
{
    db::Dataset d;
    d.setConnection(&c);
    d.setSql(sql);
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        d.paramByName(it.key()).setValue(it.value());
    d.execSQL();
    return d.rowsAffected();
}

}

// Field, title and group of each grid column, in display order; an empty group means no shared
// heading. Each field has to exist in the item query, either in its select or among the calculated
// fields added by the constructor, as DELTA and AgregadoA are.
const QList<TColunaDosItens> &ColunasDosItensDaOS()
{
    static const QList<TColunaDosItens> colunas = {
        {"ITEM", "Item", ""},
        {"COMPARTIMENTO", "Código", "Compartimento"},
        {"DescricaoCompartimento", "Descrição", "Compartimento"},
        {"SUBCONJUNTO", "Número", "Subconjunto"},
        {"SUBCONJCOD", "Código", "Subconjunto"},
        {"SUBCONJDESC", "Descrição", "Subconjunto"},
        {"CODSERVICO", "Código", "Serviço"},
        {"DescricaoServico", "Descrição", "Serviço"},
        {"HORAS", "Seq.", ""},
        {"Imprimir", "Imprimir", ""},
        {"DATAPREV", "Data", "Solicitação"},
        {"ACUMDISP", "Acumulado", "Solicitação"},
        {"MARCDISP", "Marcação", "Solicitação"},
        {"ACUMINT", "Acumulado", "Previsão"},
        {"MARCINT", "Marcação", "Previsão"},
        {"DELTA", "Prazo", "Previsão"},
        {"STATUS", "Situação", "Realização"},
        {"DATAREAL", "Data", "Realização"},
        {"MARCREAL", "Acumulado", "Realização"},
        {"MEDICAO", "Medição", "Resultado"},
        {"UltimaMedicao", "Última", "Resultado"},
        {"MedicaoMaxima", "Máxima", "Resultado"},
        {"RESULTADO", "Classificação", "Resultado"},
        {"SERVICO", "Observações", ""},
        {"DescricaoTipoItemOS", "Descrição", "Intervenção"},
        {"TIPO", "Tipo", "Intervenção"},
        {"Componente", "Verificações", ""},
        {"AgregadoA", "Agregado ao item", ""},
    };
    return colunas;
}

// Decides a cell's colours from the values passed in alone, without touching the dataset. The ITEM
// column tells how far the item has come and the other columns tell the kind of service. Where no
// rule applies `fundo` keeps its initial value, and the caller paints only a value of 0 or more.
TCorDaCelula CorDaCelulaDoItem(const TCelulaDoItem &c)
{
    TCorDaCelula cor;
    const bool medicao = c.tipoDoServico == QString::fromUtf8("Medição");
    const bool analise = c.tipoDoServico == QString::fromUtf8("Análise de óleo");
    // A measurement or an oil analysis is complete only with a classification or a measured value
    // as well; other services just have to be done. A done "Medição" with neither gets a fuchsia
    // ITEM cell, and one not yet done a red cell.
    const bool completo = c.realizado && (!(medicao || analise) || c.comResultado);
    if (c.coluna == u"ITEM") {
        if (!completo && !c.vazia)
            cor.fundo = c.realizado ? kFucsia : kVermelho;
    } else if (medicao || analise) {
        // RESULTADO and a filled MEDICAO may replace this base with the colour of their
        // classification; the row's other cells keep it.
        const int base = medicao ? kAqua : kAzulCeu;
        cor.fundo = base;
        if (c.coluna == u"RESULTADO")
            cor.fundo = ObterCorPorNome(c.resultado, base);
        else if (c.coluna == u"MEDICAO" && !c.vazia)
            cor.fundo = ObterCorDaClassificacao(c.classeDaMedicao, base);
        // A background of 0 is black and would swallow dark text, so the text turns red there.
        cor.textoVermelho = cor.fundo == 0;
    } else if (c.tipoDoServico == u"Reforma") {
        cor.fundo = kPrata;
    } else if (c.tipoDoServico == QString::fromUtf8("Troca de óleo")) {
        cor.fundo = kLima;
    }
    // Comes after the service colours and so overrides them: a DELTA of -3 is red whatever the
    // service, while 0 keeps the service colour.
    if (c.coluna == u"DELTA" && !c.vazia && c.delta < 0)
        cor.fundo = kVermelho;
    return cor;
}

// Deletes the whole batch or nothing: the commit stands after the loop, and an item that fails a
// check raises before reaching it. Each item is read again from the database, because the rows on
// screen may be out of date. Without `manutencao`, items of TIPO P are refused.
void ExcluirItensDaOS(db::Connection &conexao, int numos, const QList<int> &ids, bool manutencao)
{
    if (ids.isEmpty())
        return;
    db::TransactionGuard t(conexao);
    for (const int id : ids) {
        // The id is sought together with the order number, so an item that is gone or belongs to
        // another order gives no row and stops the batch.
        db::Dataset item;
        leituraDosItens(item, conexao, QStringLiteral("select ITEM, STATUS, TIPO, CODSERVICO, SUBCONJUNTO from ITOSINTERNASM "
                                                                   "where ID_ITOSINTERNA = :Id and NUMOS = :NUMOS"));
        item.paramByName(QStringLiteral("Id")).setValue(id);
        item.paramByName(QStringLiteral("NUMOS")).setValue(numos);
        item.open();
        if (item.isEmpty())
            throw EErro(QString::fromUtf8("O item %1 não pertence mais a esta OS").arg(id));
        const QString numero = item.fieldByName(QStringLiteral("ITEM")).asString();
        if (!manutencao && item.fieldByName(QStringLiteral("TIPO")).asString() == u"P")
            throw EErro(QString::fromUtf8("Para excluir este item ir em 'Cadastro/Ordem de Serviço/Edição'"));
        if (item.fieldByName(QStringLiteral("STATUS")).asString() == u"R")
            throw EErro(QString::fromUtf8("O item %1 já foi realizado e não pode ser excluído").arg(numero));
        // Two counts come back in one row: history in SubconjHis, then copies, added up from order
        // items and from SvPend. Either one above zero blocks the deletion, since those rows refer
        // to this id.
        db::Dataset usos;
        leituraDosItens(usos, conexao, QString::fromUtf8(
            "select (select count(*) from SubconjHis where ID_ITOSINTERNA = :Id) as Historico, "
            "(select count(*) from ITOSINTERNASM where IdItOSdeOrigem = :Id) + (select count(*) from SvPend where IdItOSdeOrigem = :Id) as Copias"));
        usos.paramByName(QStringLiteral("Id")).setValue(id);
        usos.open();
        if (usos.field(0).asInteger() > 0)
            throw EErro(QString::fromUtf8("O item %1 tem histórico de subconjunto e não pode ser excluído").arg(numero));
        if (usos.field(1).asInteger() > 0)
            throw EErro(QString::fromUtf8("O item %1 foi copiado para outra OS e não pode ser excluído").arg(numero));
        // The references go before the item: its ITOSINTERNACP rows are deleted and the items
        // joined to it are detached, so nothing is left pointing at an id that no longer exists.
        executarNosItens(conexao, QStringLiteral("delete from ITOSINTERNACP where ID_ITOSINTERNA = :Id"), {{QStringLiteral("Id"), id}});
        executarNosItens(conexao, QStringLiteral("update ITOSINTERNASM set AgregadoAoItem = null where AgregadoAoItem = :Id"), {{QStringLiteral("Id"), id}});
        // a predictive service this order took waits for the next one again
        if (item.fieldByName(QStringLiteral("TIPO")).asString() == u"C") {
            // Frees at most one pending row per deleted item, the one with the lowest Id_SvPend.
            // In SQL a null equals nothing, so the coalesce is what lets a row without Subconjunto
            // match an item whose own reads as 0. Rows with IdItOSdeOrigem filled are copies of an
            // item and stay out.
            db::Dataset pendente;
        leituraDosItens(pendente, conexao, QString::fromUtf8(
                "select top 1 Id_SvPend from SvPend where NUMOS = :NUMOS and Serviço = :Servico and IdItOSdeOrigem is null "
                "and coalesce(Subconjunto, 0) = :Subconjunto order by Id_SvPend"));
            pendente.paramByName(QStringLiteral("NUMOS")).setValue(numos);
            pendente.paramByName(QStringLiteral("Servico")).setValue(item.fieldByName(QStringLiteral("CODSERVICO")).asString());
            pendente.paramByName(QStringLiteral("Subconjunto")).setValue(item.fieldByName(QStringLiteral("SUBCONJUNTO")).asInteger());
            pendente.open();
            // The update tests NUMOS again, so the row is released only while it still belongs to
            // this order.
            if (!pendente.isEmpty())
                executarNosItens(conexao, QStringLiteral("update SvPend set NUMOS = null where Id_SvPend = :Id and NUMOS = :NUMOS"),
                                 {{QStringLiteral("Id"), pendente.field(0).value()}, {QStringLiteral("NUMOS"), numos}});
        }
        // The status is tested again inside the delete. If the item was registered as done after
        // the check above, no row matches, the count is 0 instead of 1, and the exception stops
        // the whole batch.
        if (executarNosItens(conexao, QStringLiteral("delete from ITOSINTERNASM where ID_ITOSINTERNA = :Id and STATUS <> 'R'"), {{QStringLiteral("Id"), id}}) != 1)
            throw EErro(QString::fromUtf8("O item %1 foi alterado por outra estação e não foi excluído").arg(numero));
        // The log is written on the same connection before the commit, so a deletion and its
        // record stand or fall together. Its values come from `item`, which was read before the
        // row was deleted.
        db::Dataset log(QStringLiteral("qryRegistroDaExclusao"));
        log.setConnection(&conexao);
        log.setSql(QStringLiteral("exec RegistrarMovimento @Operador = :Operador, @Tipo = :Tipo, @Tabela = :Tabela, @Complemento = :Complemento"));
        log.paramByName(QStringLiteral("Operador")).setValue(conexao.login());
        log.paramByName(QStringLiteral("Tipo")).setValue(QString::fromUtf8("Exclusão de item de OS"));
        log.paramByName(QStringLiteral("Tabela")).setValue(QStringLiteral("ITOSINTERNASM"));
        // The item number and the service code go in through a single arg call, which fills %3 and
        // %4 together. Filled one after the other, a "%4" inside the first text would itself be
        // replaced by the second.
        log.paramByName(QStringLiteral("Complemento"))
            .setValue(QStringLiteral("NUMOS=%1\nID_ITOSINTERNA=%2\nITEM=%3\nCODSERVICO=%4").arg(numos).arg(id).arg(numero, item.fieldByName(QStringLiteral("CODSERVICO")).asString()));
        log.execSQL();
    }
    t.commit();
}

// Writes S or N for the given ids in one transaction. The order number in the condition leaves an
// id of another order untouched, and an id that matches no row is passed over silently, as the row
// count is not looked at.
void MarcarImpressaoDosItens(db::Connection &conexao, int numos, const QList<int> &ids, bool imprimir)
{
    db::TransactionGuard t(conexao);
    for (const int id : ids)
        executarNosItens(conexao, QStringLiteral("update ITOSINTERNASM set Imprimir = :Imprimir where ID_ITOSINTERNA = :Id and NUMOS = :NUMOS"),
                         {{QStringLiteral("Imprimir"), imprimir ? QStringLiteral("S") : QStringLiteral("N")}, {QStringLiteral("Id"), id}, {QStringLiteral("NUMOS"), numos}});
    t.commit();
}

// Prepares the queries, calculated fields, menus and button bar, but opens nothing and does not
// create the grid. Abrir loads the data later, and Grade makes the grid when it is first needed.
TItensDaOS::TItensDaOS(QWidget *dono) : QFrame(dono)
{
    setObjectName(QStringLiteral("ItensDaOS"));
    for (db::Dataset *d : {&qryItOSInternaSM, &qryIntMan, &qryCompartMod, &qrySubconjSM}) {
        d->setLockType(db::LockType::ReadOnly);
        if (ModuloDados)
            d->setConnection(&ModuloDados->Empresa);
    }
    // the columns the list, its calculations, colours and actions read, and the item window its
    // key; with each row its service as it stands (none when inactive), its range's upper limit
    // and the number of the item it is joined to, of any order
    qryItOSInternaSM.setSql(QStringList{
        QString::fromUtf8("select i.ID_ITOSINTERNA, i.NUMOS, i.ITEM, i.COMPARTIMENTO, i.SUBCONJUNTO, i.CODSERVICO, i.HORAS, i.Imprimir, i.DATAPREV, "
                          "i.ACUMDISP, i.ACUMINT, i.STATUS, i.DATAREAL, i.MARCREAL, i.MEDICAO, i.RESULTADO, i.SERVICO, i.TIPO, i.TIPOITEMOS, "
                          "i.AgregadoAoItem, s.CODIGO as ServicoAtivo, s.DESCRICAO as DescricaoDoServicoAtivo, s.TIPO as TipoDoServicoAtivo, "
                          "s.eTrocaDeOleo as TrocaDeOleoDoServicoAtivo, "
                          "(select top 1 f.LIMITE_SUP from FaixaMedSv f where f.Modelo = :Modelo and f.Serviço = i.CODSERVICO "
                          "and f.Compartimento = i.COMPARTIMENTO) as LimiteDaFaixa, "
                          "(select a.ITEM from ITOSINTERNASM a where a.ID_ITOSINTERNA = i.AgregadoAoItem) as ItemDoAgregado "
                          "from ITOSINTERNASM i left join TABSER s on s.CODIGO = i.CODSERVICO and COALESCE(s.INATIVO,'N') = 'N' "
                          "where i.NUMOS = :NUMOS"),
        QStringLiteral("order by i.ITEM")});
    // look-up lists by their keys: read in key order, so no sort by description is made
    qryIntMan.setSql(QString::fromUtf8("select Descrição, Tipo, Compartimento, Ordem from IntMan order by Ordem"));
    // Compartments of the equipment's model, where a null Inativo counts as active. This list and
    // the next take the equipment as a parameter from Abrir and must be open before the item
    // query, which indexes them as it opens.
    qryCompartMod.setSql(QStringLiteral("select c.DESCRICAO, c.CODIGO from COMPARTMOD cm inner join COMPARTSM c on c.CODIGO = cm.Compartimento "
                                        "inner join EQUIPSM e on e.MODELO = cm.Modelo where e.PREFIXO = :EQUIPAMENTO and Coalesce(cm.Inativo,'N')='N' "
                                        "order by c.DESCRICAO"));
    // ID_SUBCONJ is the key that an item's SUBCONJUNTO holds; CODIGO and DESCRICAO are what the
    // row shows for it.
    qrySubconjSM.setSql(QStringLiteral("select s.CODIGO, c.DESCRICAO, s.COMPARTIMENTO, s.ID_SUBCONJ from SUBCONJSM s inner join COMPARTSM c "
                                       "on c.CODIGO = s.COMPARTIMENTO where s.EQUIPAMENTO = :EQUIPAMENTO order by c.DESCRICAO"));
    struct Calculado {
        const char *nome;
        db::FieldType tipo;
        int tamanho;
    };
    // These fields have no column in the select; their values are set by the onCalcFields handler.
    // One added here also needs its entry in the enum and in the list of names further down, or
    // nothing fills it.
    for (const Calculado &c : {Calculado{"DescricaoCompartimento", db::FieldType::String, 50}, Calculado{"DescricaoServico", db::FieldType::String, 50},
                               Calculado{"DescricaoTipoItemOS", db::FieldType::String, 30}, Calculado{"SUBCONJCOD", db::FieldType::String, 10},
                               Calculado{"SUBCONJDESC", db::FieldType::String, 60}, Calculado{"MARCDISP", db::FieldType::Float, 0},
                               Calculado{"MARCINT", db::FieldType::Float, 0}, Calculado{"DELTA", db::FieldType::Integer, 0},
                               Calculado{"Componente", db::FieldType::String, 100}, Calculado{"AgregadoA", db::FieldType::Integer, 0},
                               Calculado{"UltimaMedicao", db::FieldType::Float, 0}, Calculado{"MedicaoMaxima", db::FieldType::Float, 0}})
        qryItOSInternaSM.addField(QString::fromLatin1(c.nome), c.tipo, c.tamanho).setKind(db::FieldKind::Calculated);
    qryItOSInternaSM.onCalcFields.set([this](db::Dataset &d) { qryItOSInternaSMCalcFields(d); });
    // Tied to the opening itself, so whoever opens the query gets fresh caches and the Modelo
    // parameter set before the select runs.
    qryItOSInternaSM.beforeOpen.set([this](db::Dataset &) { CarregarDaOrdem(); });


    ppmOpcoes = new QMenu(this);
    ppmOpcoes->setObjectName(QStringLiteral("ppmOpcoes"));
    // The object name does double duty: the popup handlers find the action by it, and it forms the
    // handler's name given to Protegido, so that "ipmNovoItem" becomes
    // "TItensDaOS::ipmNovoItemClick".
    const auto acao = [this](QMenu *menu, const char *nome, const char *texto, std::function<void()> f) {
        QAction *a = menu->addAction(QString::fromUtf8(texto));
        a->setObjectName(QString::fromLatin1(nome));
        connect(a, &QAction::triggered, this, Protegido(this, QStringLiteral("TItensDaOS::") + QString::fromLatin1(nome) + QStringLiteral("Click"), f));
        return a;
    };
    acao(ppmOpcoes, "ipmEditarItem", "Editar item", [this] { EditarItens(false); });
    acao(ppmOpcoes, "ipmExecucaoServico", "Registrar execução do serviço", [this] { EditarItens(true); });
    acao(ppmOpcoes, "ipmAnaliseOleo", "Registrar análises de óleo", [this] { RegistrarPorTipo(QString::fromUtf8("Análise de óleo")); });
    acao(ppmOpcoes, "ipmMedicao", "Registrar medições", [this] { RegistrarPorTipo(QString::fromUtf8("Medição")); });
    acao(ppmOpcoes, "ipmReforma", "Registrar reformas", [this] { RegistrarPorTipo(QStringLiteral("Reforma")); });
    acao(ppmOpcoes, "ipmImprimir", "Não imprimir", [this] { MarcarImpressao(false); });
    acao(ppmOpcoes, "ipmPodeImprimir", "Pode imprimir", [this] { MarcarImpressao(true); });
    acao(ppmOpcoes, "ipmNovoItem", "Novo item", [this] { NovoItem(); });
    ppmOpcoes->addSeparator();
    acao(ppmOpcoes, "ipmExcluirItem", "Excluir item...", [this] { ExcluirItens(); });
    // Captions and enabled states are worked out each time the menu is about to show, so they
    // follow the selection mode of that moment.
    connect(ppmOpcoes, &QMenu::aboutToShow, this, [this] { ppmOpcoesPopup(); });

    ppmModelo = new QMenu(this);
    ppmModelo->setObjectName(QStringLiteral("ppmModelo"));
    acao(ppmModelo, "ipmSelecionarTodos", "Selecionar todos os serviços", [this] { SelecionarTodos(); });
    acao(ppmModelo, "ipmSemMarcacao", "Selecionar itens sem marcação", [this] { SelecionarSemMarcacao(); });
    QMenu *porTipo = ppmModelo->addMenu(QString::fromUtf8("Selecionar por tipo de serviço"));
    porTipo->setObjectName(QStringLiteral("ipmSelecionarPorTipo"));
    acao(porTipo, "ipmSelecionarGenericos", "Genéricos", [this] { SelecionarPorTipo(QString::fromUtf8("Genérico")); });
    acao(porTipo, "ipmSelecionarAnaliseOleo", "Análises de óleo", [this] { SelecionarPorTipo(QString::fromUtf8("Análise de óleo")); });
    acao(porTipo, "ipmSelecionarMedicao", "Medições", [this] { SelecionarPorTipo(QString::fromUtf8("Medição")); });
    acao(porTipo, "ipmSelecionarReforma", "Reformas", [this] { SelecionarPorTipo(QStringLiteral("Reforma")); });
    acao(ppmModelo, "ipmLimparSelecao", "Limpar seleção", [this] { LimparSelecao(); });
    connect(ppmModelo, &QMenu::aboutToShow, this, [this] { ppmModeloPopup(); });

    btnEditar = new QToolButton(this);
    btnEditar->setObjectName(QStringLiteral("btnEditar"));
    btnEditar->setText(QStringLiteral("Editar"));
    // In this mode a click on the button's face edits the current item, and only its arrow opens
    // the menu.
    btnEditar->setPopupMode(QToolButton::MenuButtonPopup);
    btnEditar->setMenu(ppmOpcoes);
    connect(btnEditar, &QToolButton::clicked, this, Protegido(this, QStringLiteral("TItensDaOS::btnEditarClick"), [this] { EditarItens(false); }));
    chbModoSelecao = new QCheckBox(QString::fromUtf8("Ativar modo de seleção múltipla"), this);
    chbModoSelecao->setObjectName(QStringLiteral("chbModoSelecao"));
    connect(chbModoSelecao, &QCheckBox::toggled, this, [this](bool ativo) { AtivarModoSelecao(ativo); });

    auto *barra = new QHBoxLayout;
    barra->addWidget(btnEditar);
    barra->addWidget(chbModoSelecao);
    barra->addStretch(1);
    // Has to remain a QVBoxLayout: Grade casts the frame's layout to that type and inserts the
    // grid at position 0, above the bar.
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addLayout(barra);
}

// Creates the grid on the first call and returns the same one from then on. The popups, the
// selection methods and showEvent all come through here, so whichever runs first creates it. It
// reads the checkbox and the bar's button, so it cannot be called before the constructor has made
// them.
ui::DatasetGrid *TItensDaOS::Grade()
{
    if (grdItensOS)
        return grdItensOS;
    grdItensOS = new ui::DatasetGrid(this);
    grdItensOS->setObjectName(QStringLiteral("grdItensOS"));
    QStringList colunas;
    for (const TColunaDosItens &c : ColunasDosItensDaOS()) {
        // A grouped column gets "group~title" as its heading. DATAPREV becomes "DATAPREV, 10,
        // Solicitação~Data, T" with tabs in place of the commas, while ITEM, which has no group,
        // carries just "Item".
        const QString titulo = *c.grupo ? QString::fromUtf8(c.grupo) + u'~' + QString::fromUtf8(c.titulo) : QString::fromUtf8(c.titulo);
        colunas << QStringLiteral("%1\t10\t%2\tT").arg(QString::fromUtf8(c.campo), titulo);
    }
    grdItensOS->setSelected(colunas);
    // Highlighted cells are left out, so the grid's own selection colours stay visible over the
    // service colours.
    ui::events(grdItensOS).onCalcCellColors.set([this](QWidget *, db::Field *campo, bool destacado, QFont &, QColor &texto, QBrush &fundo) {
        if (!destacado)
            grdItensOSCalcCellColors(campo, texto, fundo);
    });
    grdItensOS->setDataSource(&dtsItOSInternaSM);
    // The box may already be ticked when the grid is made, since ticking it can be what creates
    // the grid.
    grdItensOS->setMultiSelect(chbModoSelecao->isChecked());
    grdItensOS->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdItensOS, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) { ppmModelo->popup(grdItensOS->viewport()->mapToGlobal(p)); });
    connect(grdItensOS, &ui::DatasetGrid::recordActivated, this, Protegido(this, QStringLiteral("TItensDaOS::grdItensOSDblClick"), [this] { EditarItens(false); }));
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, grdItensOS, 1);
    // A widget created late lands at the end of the tab order, so the grid is moved to a place
    // worked out from btnEditar, the first control of the bar.
    ColocarNaTabulacaoApos(AnteriorNaTabulacao(btnEditar), {grdItensOS});
    // Qt keeps a child hidden when it is created under a parent that is already visible, until it
    // is shown explicitly.
    if (isVisible())
        grdItensOS->show();
    return grdItensOS;
}

// Puts off the cost of the grid until the frame is first shown, unless an action has needed it
// before.
void TItensDaOS::showEvent(QShowEvent *evento)
{
    Grade();
    QFrame::showEvent(evento);
}

QWidget *TItensDaOS::Dono() const
{
    return window();
}

// Loads one order, and the sequence matters. numos_ and equipamento_ are read by the beforeOpen
// handler, the three look-up lists must be open for it to index them, and the item query comes
// last because opening it sets off that handler.
void TItensDaOS::Abrir(int numos, const QString &equipamento)
{
    numos_ = numos;
    equipamento_ = equipamento;
    // the rows, the equipment and the lists as one version
    std::optional<db::ReadTransaction> umaVersao;
    // The optional lets the read transaction begin only on a live connection and, once begun,
    // keeps it until the method returns, so it spans all the openings below.
    if (ModuloDados && ModuloDados->Empresa.isConnected())
        umaVersao.emplace(ModuloDados->Empresa);
    CriarModuloVeiculo();
    Veiculo->SelecionarEquipamento(equipamento);
    qryIntMan.close();
    qryIntMan.open();
    for (db::Dataset *d : {&qryCompartMod, &qrySubconjSM}) {
        d->close();
        d->paramByName(QStringLiteral("EQUIPAMENTO")).setValue(equipamento);
        d->open();
    }
    qryItOSInternaSM.close();
    qryItOSInternaSM.paramByName(QStringLiteral("NUMOS")).setValue(numos);
    qryItOSInternaSM.open();
}

namespace {

// The fields a row's calculation reads and sets, in the order of their names below.
enum CampoDoCalculo {
    // The position is the index into the cached fields, so this order and that of kNomesDoCalculo
    // must agree one for one: cMARCDISP is 5, and the name at index 5 is MARCDISP. The twelve up
    // to cMedicaoMaxima are the calculated fields that are set; the rest are read from the row.
    cDescricaoCompartimento, cDescricaoServico, cDescricaoTipoItemOS, cSUBCONJCOD, cSUBCONJDESC, cMARCDISP, cMARCINT, cDELTA, cComponente,
    cAgregadoA, cUltimaMedicao, cMedicaoMaxima, cCOMPARTIMENTO, cCODSERVICO, cTIPOITEMOS, cSUBCONJUNTO, cID_ITOSINTERNA, cAgregadoAoItem,
    cACUMDISP, cACUMINT, cSTATUS, cDATAPREV, cNUMOS, cDescricaoDoServicoAtivo, cLimiteDaFaixa, cItemDoAgregado, kCamposDoCalculo
};
// The size comes from the enum's last entry. One name too many does not compile, but one too few
// compiles and leaves a null pointer at the end, so both lists have to grow together.
constexpr const char *kNomesDoCalculo[kCamposDoCalculo] = {
    "DescricaoCompartimento", "DescricaoServico", "DescricaoTipoItemOS", "SUBCONJCOD", "SUBCONJDESC", "MARCDISP", "MARCINT", "DELTA", "Componente",
    "AgregadoA", "UltimaMedicao", "MedicaoMaxima", "COMPARTIMENTO", "CODSERVICO", "TIPOITEMOS", "SUBCONJUNTO", "ID_ITOSINTERNA", "AgregadoAoItem",
    "ACUMDISP", "ACUMINT", "STATUS", "DATAPREV", "NUMOS", "DescricaoDoServicoAtivo", "LimiteDaFaixa", "ItemDoAgregado"};

}

// Fills the calculated columns of one row, mostly from the caches made at the opening. The
// database is asked here only for a compartment and date not met before, and Veiculo for a meter
// value or current total not yet kept. A value that is missing leaves its column unset.
void TItensDaOS::qryItOSInternaSMCalcFields(db::Dataset &d)
{
    if (!Veiculo)
        return;
    // the fields found by name once an opening, not once a row
    if (camposDoCalculo_.empty()) {
        // The pointers hold for one opening only. CarregarDaOrdem empties the vector before the
        // fields are made again, and that is what brings the search by name back here.
        camposDoCalculo_.reserve(kCamposDoCalculo);
        for (const char *nome : kNomesDoCalculo)
            camposDoCalculo_.push_back(&d.fieldByName(QString::fromLatin1(nome)));
    }
    db::Field *const *campos = camposDoCalculo_.data();
    const auto valor = [campos](CampoDoCalculo c) -> const db::Field & { return *campos[c]; };
    const auto definir = [campos](CampoDoCalculo c, const QVariant &v) { campos[c]->setValue(v); };
    const db::Field &compartimento = valor(cCOMPARTIMENTO);
    const db::Field &servico = valor(cCODSERVICO);
    const QString codigoDoCompartimento = compartimento.asString();
    const QString codigoDoServico = servico.asString();
    // A code absent from the index gives an empty value, and with it no description, as for a
    // compartment marked inactive for the model.
    definir(cDescricaoCompartimento, compartimentos_.value(codigoDoCompartimento));
    definir(cDescricaoServico, valor(cDescricaoDoServicoAtivo).value());
    definir(cDescricaoTipoItemOS, tiposDeItem_.value(valor(cTIPOITEMOS).asString()));
    // each value taken once from the row: a row read is held packed
    if (const QVariant subconjunto = valor(cSUBCONJUNTO).value(); !subconjunto.isNull()) {
        const auto [codigo, descricao] = subconjuntos_.value(subconjunto.toInt());
        definir(cSUBCONJCOD, codigo);
        definir(cSUBCONJDESC, descricao);
    }
    db::Connection &c = *d.connection();
    const int id = valor(cID_ITOSINTERNA).asInteger();
    if (!valor(cAgregadoAoItem).isNull())
        if (const QVariant numero = valor(cItemDoAgregado).value(); !numero.isNull())
            definir(cAgregadoA, numero);
    definir(cComponente, verificacoes_.value(id));
    if (const QVariant disponivel = valor(cACUMDISP).value(); !disponivel.isNull())
        definir(cMARCDISP, MedidorDoAcumulado(disponivel.toDouble()));
    if (const QVariant acumint = valor(cACUMINT).value(); !acumint.isNull()) {
        const double previsto = acumint.toDouble();
        definir(cMARCINT, MedidorDoAcumulado(previsto));
        // The forecast less the present accumulated value: 1250.4 against 1300 is -49.6, rounded
        // to -50, which the grid paints red. An item already done gets no DELTA.
        if (valor(cSTATUS).asString() != u"R")
            definir(cDELTA, qRound(previsto - AcumuladoAtual()));
    }
    if (!compartimento.isNull()) {
        // the previous measurement is the compartment's at the date; the upper limit the range's
        const db::Field &dataPrevista = valor(cDATAPREV);
        // The answer depends on compartment and date, so both form the key and rows that share
        // them cost a single query. The order is the same for the whole opening and needs no place
        // in it. Without a planned date the query falls back on the order's DATASOLIC.
        const QString chave = codigoDoCompartimento + u'|' + dataPrevista.asString();
        if (!ultimasMedicoes_.contains(chave)) {
            db::Dataset ultima;
            leituraDosItens(ultima, c, QStringLiteral("select dbo.BuscaUltimaMedicao(:Veiculo, :Compartimento, coalesce(:DataPrev, o.DATASOLIC)) as Ultima "
                                                      "from OSINTERNASM o where o.NUMOS = :NUMOS"));
            // Has to precede ObterVeiculo: Veiculo is shared and may have had something else
            // selected since the order was opened.
            SelecionarEquipamentoDaOrdem();
            ultima.paramByName(QStringLiteral("Veiculo")).setValue(Veiculo->ObterVeiculo());
            ultima.paramByName(QStringLiteral("Compartimento")).setValue(codigoDoCompartimento);
            ultima.paramByName(QStringLiteral("DataPrev")).setValue(dataPrevista.value());
            ultima.paramByName(QStringLiteral("NUMOS")).setValue(valor(cNUMOS).value());
            ultima.open();
            // A lack of answer is stored too, so a compartment without measurements is not asked
            // about again on each row.
            ultimasMedicoes_.insert(chave, ultima.isEmpty() ? QVariant() : ultima.field(0).value());
        }
        const QVariant ultimaTexto = ultimasMedicoes_.value(chave);
        const QVariant maxima = valor(cLimiteDaFaixa).value();
        bool numero = false;
        // the function tells "7,5 em 01/02/2026": the value is the text before its date
        const double ultima = ultimaTexto.toString().section(u' ', 0, 0).replace(u',', u'.').toDouble(&numero);
        if (numero && ultima > kToleranciaDosItens)
            definir(cUltimaMedicao, ultima);
        // A null limit converts to 0, so an item without a range shows no maximum.
        if (maxima.toDouble() > kToleranciaDosItens)
            definir(cMedicaoMaxima, maxima);
    }
}

// Keeps each answer under the accumulated value times 10000, rounded to a whole number, because an
// exact double makes a poor key: 1250.5 is held as 12505000. Values that round to the same four
// decimals share one answer, and the cache lasts for one opening.
double TItensDaOS::MedidorDoAcumulado(double acumulado)
{
    const qint64 chave = qRound64(acumulado * 10000);
    if (!medidores_.contains(chave)) {
        SelecionarEquipamentoDaOrdem();
        medidores_.insert(chave, Veiculo->ObterMedidor(acumulado));
    }
    return medidores_.value(chave);
}

// Every row of one opening is measured against the same meter: the selection and the latest
// accumulated value are asked once, not once a row.
void TItensDaOS::SelecionarEquipamentoDaOrdem()
{
    // Nothing is selected again while both the prefix, trimmed on either side, and the vehicle
    // number still agree, so this can be called before each use of Veiculo at little cost.
    const db::Dataset &e = Veiculo->qryInfoEquipamento;
    // a bare vehicle selected since leaves the equipment row as it was
    if (!e.isActive() || e.isEmpty() || e.fieldByName(QStringLiteral("PREFIXO")).asString().trimmed() != equipamento_.trimmed()
        || e.fieldByName(QString::fromUtf8("Veículo")).asInteger() != Veiculo->ObterVeiculo())
        Veiculo->SelecionarEquipamento(equipamento_);
}

// Asked on first need and kept until the next opening. The optional tells "not asked yet" from a
// genuine 0, which a plain number could not.
double TItensDaOS::AcumuladoAtual()
{
    if (!acumuladoAtual_) {
        SelecionarEquipamentoDaOrdem();
        acumuladoAtual_ = Veiculo->ObterAcumuladoNaData(QDateTime());
    }
    return *acumuladoAtual_;
}

// Runs just before the item query opens: drops what was cached for the previous opening, indexes
// the look-up lists, sets the Modelo parameter and gathers the component names of each item. The
// row calculation relies on all of this being in place.
void TItensDaOS::CarregarDaOrdem()
{
    // the opening makes the rows' fields again
    camposDoCalculo_.clear();
    verificacoes_.clear();
    medidores_.clear();
    ultimasMedicoes_.clear();
    acumuladoAtual_.reset();
    indexarLista(qryCompartMod, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), compartimentos_);
    indexarLista(qryIntMan, QStringLiteral("Ordem"), QString::fromUtf8("Descrição"), tiposDeItem_);
    {
        // indexarLista carries one result at a time, hence two passes. Both skip the same null
        // keys and keep the same first rows, so each code finds its description under the same
        // key.
        QHash<QString, QVariant> codigos, descricoes;
        indexarLista(qrySubconjSM, QStringLiteral("ID_SUBCONJ"), QStringLiteral("CODIGO"), codigos);
        indexarLista(qrySubconjSM, QStringLiteral("ID_SUBCONJ"), QStringLiteral("DESCRICAO"), descricoes);
        subconjuntos_.clear();
        for (auto it = codigos.begin(); it != codigos.end(); ++it)
            subconjuntos_.insert(it.key().toInt(), {it.value(), descricoes.value(it.key())});
    }
    // the ranges are the machine's model's; none without the order's equipment
    QVariant modelo{QMetaType::fromType<QString>()};
    // Without an equipment or a vehicle row `modelo` stays a null of text type. The range
    // sub-select then matches nothing and LimiteDaFaixa comes back null for each row.
    if (Veiculo && !equipamento_.trimmed().isEmpty()) {
        SelecionarEquipamentoDaOrdem();
        if (Veiculo->qryInfoVeiculo.isActive() && !Veiculo->qryInfoVeiculo.isEmpty())
            modelo = Veiculo->qryInfoVeiculo.fieldByName(QStringLiteral("Modelo")).asString();
    }
    qryItOSInternaSM.paramByName(QStringLiteral("Modelo")).setValue(modelo);
    if (!ModuloDados)
        return;
    db::Connection &c = ModuloDados->Empresa;
    db::Dataset cp;
    leituraDosItens(cp, c, QStringLiteral("select ITOSINTERNACP.ID_ITOSINTERNA, REF.IDENT from ITOSINTERNACP inner join COMPARTMODCP on COMPARTMODCP.ID = "
                                          "ITOSINTERNACP.ID_Componente inner join REF on REF.NUMREF = COMPARTMODCP.NUMREF where ITOSINTERNACP.ID_ITOSINTERNA in "
                                          "(select ID_ITOSINTERNA from ITOSINTERNASM where NUMOS = :NUMOS) order by ITOSINTERNACP.ID_ITOSINTERNA, REF.IDENT"));
    cp.paramByName(QStringLiteral("NUMOS")).setValue(numos_);
    cp.open();
    for (cp.first(); !cp.eof(); cp.next()) {
        // The index operator creates an empty text at an item's first component, so the comma goes
        // only between names: A and then B gives "A, B". Sorting by IDENT keeps the names in the
        // same order at each opening.
        QString &texto = verificacoes_[cp.field(0).asInteger()];
        texto += (texto.isEmpty() ? QString() : QStringLiteral(", ")) + cp.field(1).asString().trimmed();
    }
}

// Kind of service of the current row, on which colours, selection and registration by type all
// depend. The oil change comes from its own flag and wins over TIPO. The answer is empty when the
// row has no service code or its service is inactive.
QString TItensDaOS::TipoDoServico()
{
    // the row's service was read with it
    const db::Dataset &d = qryItOSInternaSM;
    if (!d.isActive() || d.isEmpty() || d.fieldByName(QStringLiteral("CODSERVICO")).asString().isEmpty()
        || d.fieldByName(QStringLiteral("ServicoAtivo")).isNull())
        return {};
    if (d.fieldByName(QStringLiteral("TrocaDeOleoDoServicoAtivo")).asString() == u"S")
        return QString::fromUtf8("Troca de óleo");
    return d.fieldByName(QStringLiteral("TipoDoServicoAtivo")).asString();
}

// Gathers the facts of one cell and leaves the decision to CorDaCelulaDoItem. The row's values are
// taken from the dataset's current record, so the dataset must stand on the row being painted.
void TItensDaOS::grdItensOSCalcCellColors(db::Field *campo, QColor &texto, QBrush &fundo)
{
    if (!campo || !qryItOSInternaSM.isActive() || qryItOSInternaSM.isEmpty())
        return;
    db::Dataset &d = qryItOSInternaSM;
    TCelulaDoItem c;
    // Put in upper case because the colour rules compare against upper-case names.
    c.coluna = campo->fieldName().toUpper();
    c.tipoDoServico = TipoDoServico();
    // Being done takes three facts together: STATUS R, an accumulated value and a date. With
    // STATUS R but no date the item still counts as not done and its number stays red.
    c.realizado = d.fieldByName(QStringLiteral("STATUS")).asString() == u"R" && !d.fieldByName(QStringLiteral("MARCREAL")).isNull()
                  && !d.fieldByName(QStringLiteral("DATAREAL")).isNull();
    c.comResultado = !d.fieldByName(QStringLiteral("RESULTADO")).asString().isEmpty() || !d.fieldByName(QStringLiteral("MEDICAO")).isNull();
    c.vazia = campo->isNull();
    c.resultado = d.fieldByName(QStringLiteral("RESULTADO")).asString();
    c.delta = campo->asFloat();
    // Limited to a filled MEDICAO cell, the one place where the class is used, because the
    // classification is given the connection and this code runs again at each repaint.
    if (c.coluna == u"MEDICAO" && !c.vazia) {
        const QString modelo = Veiculo && Veiculo->qryInfoEquipamento.isActive() && !Veiculo->qryInfoEquipamento.isEmpty()
                                   ? Veiculo->qryInfoEquipamento.fieldByName(QStringLiteral("MODELO")).asString()
                                   : QString();
        c.classeDaMedicao = ClassificarMedicao(*d.connection(), campo->asFloat(), modelo, d.fieldByName(QStringLiteral("COMPARTIMENTO")).asString(),
                                               d.fieldByName(QStringLiteral("CODSERVICO")).asString());
    }
    const TCorDaCelula cor = CorDaCelulaDoItem(c);
    // A negative value means that no rule chose a colour, and the brush given by the grid stays as
    // it was.
    if (cor.fundo >= 0)
        fundo = QBrush(CorDaTela(cor.fundo));
    if (cor.textoVermelho)
        texto = Qt::red;
}

QList<int> TItensDaOS::ItensEscolhidos(bool todosForaDoModo)
{
    QList<int> ids;
    if (!qryItOSInternaSM.isActive() || qryItOSInternaSM.isEmpty())
        return ids;
    const int atual = qryItOSInternaSM.recNo();
    QList<int> linhas;
    if (Grade()->multiSelect()) {
        linhas = Grade()->selectedRows();
        if (linhas.isEmpty())
            linhas << atual - 1;
    } else if (todosForaDoModo) {
        for (int i = 0; i < qryItOSInternaSM.recordCount(); ++i)
            linhas << i;
    }
    qryItOSInternaSM.disableControls();
    for (const int l : linhas) {
        // Grid rows count from 0 and records from 1, so row 3 is record 4; the current record is
        // turned into a row the opposite way above.
        qryItOSInternaSM.setRecNo(l + 1);
        ids << qryItOSInternaSM.fieldByName(QStringLiteral("ID_ITOSINTERNA")).asInteger();
    }
    // The user's record is restored before the controls come back on, so the grid does not jump to
    // the last row visited.
    qryItOSInternaSM.setRecNo(atual);
    qryItOSInternaSM.enableControls();
    return ids;
}

// Opens the window at the current row, with the marked items as the list to move through. The
// query itself is handed over, so it must outlive its use by that window, which reads the row
// again after an apply.
void TItensDaOS::EditarItens(bool registroDeExecucao)
{
    if (!qryItOSInternaSM.isActive() || qryItOSInternaSM.isEmpty())
        return;
    const int id = qryItOSInternaSM.fieldByName(QStringLiteral("ID_ITOSINTERNA")).asInteger();
    AbrirEdicaoOSItem(numos_, id, ItensEscolhidos(false), Dono(), &qryItOSInternaSM, registroDeExecucao, tipoDeOS, false);
}

// Narrows the marked items, or the whole order outside multiple selection, to one kind of service.
// When none is left it raises an error and does not open the window, because an empty list there
// would mean every item of the order.
void TItensDaOS::RegistrarPorTipo(const QString &tipo)
{
    TAmpulheta ampulheta;
    QList<int> ids;
    const QList<int> escolhidos = ItensEscolhidos(true);
    const int atual = qryItOSInternaSM.recNo();
    qryItOSInternaSM.disableControls();
    // TipoDoServico reads the current row, so each id is located first; one that is no longer
    // found is passed over.
    for (const int id : escolhidos)
        if (qryItOSInternaSM.locate(QStringLiteral("ID_ITOSINTERNA"), id) && TipoDoServico() == tipo)
            ids << id;
    // recNo gives no valid place to return to when the list is empty, hence the test.
    if (atual > 0)
        qryItOSInternaSM.setRecNo(atual);
    qryItOSInternaSM.enableControls();
    if (ids.isEmpty()) {
        QString mensagem = QString::fromUtf8("Não há serviço do tipo '%1'").arg(tipo.toLower());
        if (Grade()->multiSelect())
            mensagem += Grade()->selectedRows().size() > 1 ? QStringLiteral(" para estes itens") : QStringLiteral(" para este item");
        throw EErro(mensagem);
    }
    AbrirEdicaoOSItem(numos_, 0, ids, Dono(), &qryItOSInternaSM, false, tipoDeOS, false);
}

// TIPOSV is read from the database at that moment, so a corrective order, C, refuses new items
// whatever the screen shows. The id is 0 and the list empty because the item does not exist yet;
// the last argument marks it as new.
void TItensDaOS::NovoItem()
{
    db::Dataset os;
        leituraDosItens(os, *qryItOSInternaSM.connection(), QStringLiteral("select TIPOSV from OSINTERNASM where NUMOS = :NUMOS"));
    os.paramByName(QStringLiteral("NUMOS")).setValue(numos_);
    os.open();
    if (!os.isEmpty() && os.field(0).asString() == u"C")
        throw EErro(QString::fromUtf8("Não podem ser incluídos serviços nas corretivas. Favor abrir nova OS para novos serviços"));
    AbrirEdicaoOSItem(numos_, 0, {}, Dono(), &qryItOSInternaSM, false, tipoDeOS, true);
}

void TItensDaOS::ExcluirItens()
{
    if (!qryItOSInternaSM.isActive() || qryItOSInternaSM.isEmpty())
        return;
    QList<int> ids = ItensEscolhidos(false);
    if (ids.isEmpty())
        ids << qryItOSInternaSM.fieldByName(QStringLiteral("ID_ITOSINTERNA")).asInteger();
    // Looks at the current row alone, to refuse before the question is put. ExcluirItensDaOS
    // repeats the check for each id, so marked rows of TIPO P are still caught there.
    if (!manutencao && qryItOSInternaSM.fieldByName(QStringLiteral("TIPO")).asString() == u"P")
        throw EErro(QString::fromUtf8("Para excluir este item ir em 'Cadastro/Ordem de Serviço/Edição'"));
    const QString pergunta = ids.size() > 1 ? QString::fromUtf8("Você confirma a exclusão dos %1 itens selecionados ?").arg(ids.size())
                                            : QString::fromUtf8("Você confirma a exclusão do item %1 ?").arg(qryItOSInternaSM.fieldByName(QStringLiteral("ITEM")).asString());
    // Any answer other than 6 leaves without deleting.
    if (Perguntar(pergunta, 260) != 6)
        return;
    {
        TAmpulheta ampulheta;
        ExcluirItensDaOS(*qryItOSInternaSM.connection(), numos_, ids, manutencao);
    }
    // Reached only after the commit; if the deletion raises, the list stays as it was and nothing
    // is read again.
    qryItOSInternaSM.refresh();
}

// Does nothing outside multiple selection. Within it, ItensEscolhidos falls back on the current
// row when none is marked, so the list of ids is empty only when the order has no rows.
void TItensDaOS::MarcarImpressao(bool imprimir)
{
    if (!Grade()->multiSelect())
        return;
    TAmpulheta ampulheta;
    MarcarImpressaoDosItens(*qryItOSInternaSM.connection(), numos_, ItensEscolhidos(false), imprimir);
    qryItOSInternaSM.refresh();
}

// Walks the rows with `escolher` reading the current one, then makes the matches the grid's whole
// selection. The positions returned count from 0, as the grid's rows do. A closed query returns
// early and leaves the selection alone.
QList<int> TItensDaOS::SelecionarOnde(const std::function<bool()> &escolher)
{
    QList<int> linhas;
    if (!qryItOSInternaSM.isActive())
        return linhas;
    TAmpulheta ampulheta;
    const int atual = qryItOSInternaSM.recNo();
    qryItOSInternaSM.disableControls();
    for (qryItOSInternaSM.first(); !qryItOSInternaSM.eof(); qryItOSInternaSM.next())
        if (escolher())
            linhas << qryItOSInternaSM.recNo() - 1;
    if (atual > 0)
        qryItOSInternaSM.setRecNo(atual);
    qryItOSInternaSM.enableControls();
    // The old selection is cleared first, so choosing by type replaces it and does not add to it.
    // The Rows flag extends each pick from column 0 to the full line.
    QItemSelectionModel *s = Grade()->selectionModel();
    s->clearSelection();
    for (const int l : linhas)
        s->select(Grade()->model()->index(l, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    return linhas;
}

void TItensDaOS::SelecionarTodos()
{
    SelecionarOnde([] { return true; });
}

// Picks what still has to be registered: STATUS P, or either the accumulated value or the date
// missing, even if the status says otherwise.
void TItensDaOS::SelecionarSemMarcacao()
{
    SelecionarOnde([this] {
        return qryItOSInternaSM.fieldByName(QStringLiteral("STATUS")).asString() == u"P" || qryItOSInternaSM.fieldByName(QStringLiteral("MARCREAL")).isNull()
               || qryItOSInternaSM.fieldByName(QStringLiteral("DATAREAL")).isNull();
    });
}

// `tipo` has to be spelled exactly as TipoDoServico returns it, accents included. A service
// flagged as an oil change answers with that name, so it is not picked under its own TIPO.
void TItensDaOS::SelecionarPorTipo(const QString &tipo)
{
    SelecionarOnde([this, tipo] { return TipoDoServico() == tipo; });
}

void TItensDaOS::LimparSelecao()
{
    Grade()->selectionModel()->clearSelection();
}

// Goes through Grade, so ticking the box before the frame has been shown creates the grid at that
// point.
void TItensDaOS::AtivarModoSelecao(bool ativo)
{
    Grade()->setMultiSelect(ativo);
    Grade()->viewport()->update();
}

// Finds the actions by the object names given in the constructor, so a rename has to be made in
// both places. In multiple selection the edit entry is disabled, and registering the execution is
// offered for the marked items.
void TItensDaOS::ppmOpcoesPopup()
{
    const bool varios = Grade()->multiSelect();
    QAction *editar = ppmOpcoes->findChild<QAction *>(QStringLiteral("ipmEditarItem"));
    editar->setText(varios ? QStringLiteral("Editar itens selecionados") : QStringLiteral("Editar item"));
    editar->setEnabled(!varios);
    ppmOpcoes->findChild<QAction *>(QStringLiteral("ipmExecucaoServico"))
        ->setText(varios ? QString::fromUtf8("Registrar execução do serviço nos itens selecionados") : QString::fromUtf8("Registrar execução do serviço"));
}

// Outside multiple selection there are no rows to mark, so the entries are disabled, and the
// submenu by type along with its own entry.
void TItensDaOS::ppmModeloPopup()
{
    const bool varios = Grade()->multiSelect();
    for (QAction *a : ppmModelo->actions())
        a->setEnabled(varios);
}
