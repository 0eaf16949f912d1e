/*
 * Edits one tyre of table Pneu together with its history in PneuHis, on top of a base window for
 * units. The constructor writes the queries, builds the fields and their look-ups, then the
 * history with its cell editors. The overrides give the base its code field, the duplicate and
 * history checks, the first history row and the work after a save or deletion. A history row whose
 * operation is "Sucata" gets the same life, both when the operation changes and again before the
 * row is posted. Open lists that took a new value wait in novosValores_ until that later work
 * reloads them.
 */
#include "fleet/pneus/EdicaoPneu.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/edicao/OpcoesCampoEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/EdicaoTabelaEmGrid.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/grade/RotinasGrade.h"
#include "fleet/os/AcessoDaOS_p.h"
#include "fleet/pneus/GravacaoDePneus.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

using namespace os_detalhe;

namespace {

// One list serves two places: the tyre's situation and the operations of its history. A new entry
// in SituacoesDePneu reaches both.
QStringList Situacoes()
{
    QStringList s;
    for (const TSituacaoDePneu &x : SituacoesDePneu())
        s << QString::fromUtf8(x.situacao);
    return s;
}

// Eleven entries: "Novo", "1º recape" to "9º recape", then "Sucata". The last must keep this
// spelling, because the history's handlers write that very text into Estado.
QStringList Estados()
{
    QStringList e{QStringLiteral("Novo")};
    for (int i = 1; i <= 9; ++i)
        e << QString::number(i) + QString::fromUtf8("º recape");
    return e << QStringLiteral("Sucata");
}

}

// The order matters in places: the object name is set before the options menu reads it, the
// controls exist before they are put into the layout, and the history's editors are named before
// the grid's control types refer to them.
TEdicaoPneu::TEdicaoPneu(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoDeUnidade(dono, std::move(solicitante), QStringLiteral("qryPneuHis"), QStringLiteral("ID_Pneu"), -1)
{
    setObjectName(QStringLiteral("EdicaoPneu"));
    setWindowTitle(QString::fromUtf8("Pneu: Edição"));
    // Without the data module the window is still built, but its datasets get no connection.
    if (ModuloDados)
        for (db::Dataset *d : {&qryProduto, &qryLocal, &qryEquipamento, &qryVeiculo})
            d->setConnection(&ModuloDados->Empresa);
    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from Pneu"), QStringLiteral("where Id_Pneu=:CHAVE")});
    qryProduto.setLockType(db::LockType::ReadOnly);
    qryProduto.setSql(QString::fromUtf8("select NumRef, Ident, Codref, MARCA, Dimensão, Construção, Modelo from ref where e_Pneu = 'S' order by Ident"));
    qryLocal.setLockType(db::LockType::ReadOnly);
    qryLocal.setSql(QStringLiteral("select DESCLOC, LOCAL from LOCAL where DESCLOC is not null order by DESCLOC"));
    qryEquipamento.setLockType(db::LockType::ReadOnly);
    // The inner join leaves out equipment whose vehicle is not in Veículo. The row is found by its
    // vehicle, not by its prefix, so choosing a prefix stores a vehicle code.
    qryEquipamento.setSql(QString::fromUtf8("select e.Prefixo, v.Descrição, v.Veículo from EQUIPSM e inner join Veículo v on e.Veículo=v.Veículo order by e.Prefixo"));
    qryVeiculo.setLockType(db::LockType::ReadOnly);
    qryVeiculo.setSql(QString::fromUtf8("select Veículo, Descrição from Veículo order by Descrição, Veículo"));

    qryPneuHis.setSql(QStringList{QStringLiteral("select * from PneuHis"), QStringLiteral("where ID_Pneu=:ID_Pneu"), QStringLiteral("order by Data desc")});
    // Before a history row is written it gets the tyre's key, so the grid's user never has to give
    // it. While the tyre itself has no key yet, the row's field is left as it is.
    qryPneuHis.beforePost.set([this](db::Dataset &d) {
        if (!TabelaEdicao.fieldByName(QStringLiteral("ID_Pneu")).isNull())
            d.fieldByName(QStringLiteral("ID_Pneu")).setValue(TabelaEdicao.fieldByName(QStringLiteral("ID_Pneu")).value());
        // a scrapped tyre's life is "Sucata"
        if (d.fieldByName(QString::fromUtf8("Operação")).asString() == u"Sucata")
            d.fieldByName(QStringLiteral("Estado")).setValue(QStringLiteral("Sucata"));
    });
    // LocalizarRegistro takes its query from here. The alias Número is what the key field searches
    // by and what the search window is told to return, so the three names must change together.
    DataSetLocalizacao->setSql(QString::fromUtf8("select ID_Pneu as Número,Código,Marca,Modelo,Desenho,Borracha,Estado,Veículo,Posição,Eixo from Pneu"));

    auto *campos = new QFormLayout;
    edtId_Pneu = new TDBChave(this);
    edtId_Pneu->setObjectName(QStringLiteral("edtId_Pneu"));
    edtId_Pneu->setStyleSheet(QStringLiteral("color: red"));
    edtId_Pneu->setMaximumWidth(100);
    edtId_Pneu->DefinirDataSource(&dtsTabelaEdicao);
    edtId_Pneu->SearchField = QString::fromUtf8("Número");
    campos->addRow(QStringLiteral("Id"), edtId_Pneu);
    // A drop-down bound to a field of the tyre. It is editable, so its items are suggestions and a
    // text outside them can be typed.
    const auto lista = [this](const char *nome, const char *campo, const QStringList &itens) {
        auto *c = new TwwDBComboBox(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->setEditable(true);
        c->DefinirItens(itens);
        c->DefinirDataSource(&dtsTabelaEdicao);
        c->DefinirDataField(QString::fromUtf8(campo));
        return c;
    };
    edtCodigo = Edicao("edtCodigo", "Código");
    edtCodigo->setMaxLength(6);
    campos->addRow(QString::fromUtf8("Código"), edtCodigo);
    edtProduto = Edicao("edtProduto", "NUMREF");
    // The edit and the look-up beside it are bound to the same field, NUMREF: the number can be
    // typed in one or picked by product in the other. Each column text holds field, width and
    // title parted by tabs, so "Codref\t10\tCódigo" shows Codref under the title Código.
    cbxProduto = Pesquisa("cbxProduto", "NUMREF", qryProduto, "NumRef",
                          {QStringLiteral("Ident\t30\tProduto"), QStringLiteral("Codref\t10\tCódigo"), QStringLiteral("NumRef\t8\tNº"),
                           QStringLiteral("MARCA\t15\tMarca"), QString::fromUtf8("Dimensão\t12\tDimensão"),
                           QString::fromUtf8("Construção\t12\tConstrução"), QStringLiteral("Modelo\t12\tModelo")});
    campos->addRow(QStringLiteral("Produto"), Par(edtProduto, cbxProduto));
    edtLocal = Edicao("edtLocal", "LocalDeEstoque");
    cbxLocal = Pesquisa("cbxLocal", "LocalDeEstoque", qryLocal, "LOCAL", {QString::fromUtf8("DESCLOC\t30\tDescrição"), QStringLiteral("LOCAL\t3\tLocal")});
    campos->addRow(QStringLiteral("Local"), Par(edtLocal, cbxLocal));
    cbxSituacao = lista("cbxSituacao", "Situação", Situacoes());
    campos->addRow(QString::fromUtf8("Situação"), cbxSituacao);
    // brand and model, pattern and rubber: open lists of the values in use, off the standard
    // layout (a customisation shows them)
    QList<TDBEdicaoPesquisa *> abertas;
    for (auto [nome, coluna, legenda, conjunto] : {std::tuple{"cbxMarca", "Marca", "Marca", &qryMarca}, std::tuple{"cbxModelo", "Modelo", "Modelo", &qryModelo},
                                                   std::tuple{"cbxDesenho", "Desenho", "Desenho", &qryDesenho},
                                                   std::tuple{"cbxBorracha", "Borracha", "Borracha", &qryBorracha}}) {
        const QString c = QString::fromLatin1(coluna);
        if (ModuloDados)
            conjunto->setConnection(&ModuloDados->Empresa);
        conjunto->setLockType(db::LockType::ReadOnly);
        // The column name is put into the text three times, giving for the brand "select distinct
        // Marca from Pneu where Marca is not null order by Marca". A column name can't be a
        // parameter; here it comes from the fixed names of the loop.
        conjunto->setSql(QStringLiteral("select distinct %1 from Pneu where %1 is not null order by %1").arg(c));
        auto *combo = new TDBEdicaoPesquisa(this);
        combo->setObjectName(QString::fromLatin1(nome));
        combo->DefinirDataSource(&dtsTabelaEdicao);
        combo->DefinirDataField(c);
        combo->DefinirLookupTable(conjunto);
        combo->LookupField = c;
        combo->Selected = {c + QStringLiteral("\t20\t") + QString::fromLatin1(legenda)};
        combo->CanBeBlank = true;
        campos->addRow(QString::fromLatin1(legenda), combo);
        // The row can be hidden only after addRow, since the layout finds it by its widget.
        campos->setRowVisible(combo, false);
        abertas << combo;
    }
    // These positions follow the order of the tuples above: moving a tuple without moving its line
    // here would give a pointer the wrong list.
    cbxMarca = abertas.at(0);
    cbxModelo = abertas.at(1);
    cbxDesenho = abertas.at(2);
    cbxBorracha = abertas.at(3);
    edtSerie = Edicao("edtSerie", "Série");
    campos->addRow(QString::fromUtf8("Nº de série"), edtSerie);
    edtSulco = Edicao("edtSulco", "Sulco");
    campos->addRow(QStringLiteral("Sulco"), edtSulco);
    edtAcumuladoUnid = lista("edtAcumuladoUnid", "AcumuladoUnid", {QStringLiteral("K"), QStringLiteral("H"), QStringLiteral("D")});
    campos->addRow(QStringLiteral("Unid. do acumulado"), edtAcumuladoUnid);
    edtAcumulado = Edicao("edtAcumulado", "Acumulado");
    campos->addRow(QStringLiteral("Acumulado"), edtAcumulado);
    edtVeiculo = Edicao("edtVeiculo", "Veículo");
    // Three controls share the field Veículo: the typed code, the look-up by prefix and the
    // look-up by description. Whichever is used, the vehicle's code is what gets stored.
    cbxEquipamento = Pesquisa("cbxEquipamento", "Veículo", qryEquipamento, "Veículo",
                              {QStringLiteral("Prefixo\t10\tPrefixo"), QString::fromUtf8("Descrição\t30\tDescrição")});
    cbxVeiculo = Pesquisa("cbxVeiculo", "Veículo", qryVeiculo, "Veículo",
                          {QString::fromUtf8("Descrição\t30\tDescrição"), QString::fromUtf8("Veículo\t6\tVeículo")});
    QHBoxLayout *veiculo = Par(edtVeiculo, cbxEquipamento);
    veiculo->addWidget(cbxVeiculo, 2);
    campos->addRow(QString::fromUtf8("Veículo"), veiculo);
    edtPosicao = Edicao("edtPosicao", "Posição");
    edtPosicao->setMaxLength(5);
    campos->addRow(QString::fromUtf8("Posição"), edtPosicao);
    edtEixo = Edicao("edtEixo", "Eixo");
    edtEixo->setMaxLength(2);
    campos->addRow(QStringLiteral("Eixo"), edtEixo);
    cbxEstado = lista("cbxEstado", "Estado", Estados());
    campos->addRow(QStringLiteral("Estado"), cbxEstado);
    edtValor = Edicao("edtValor", "Valor");
    campos->addRow(QStringLiteral("Valor"), edtValor);
    cbxEstatistica = new TDBCheckBox(this);
    cbxEstatistica->setObjectName(QStringLiteral("cbxEstatistica"));
    cbxEstatistica->setText(QString::fromUtf8("Sem estatísticas"));
    // The caption is negative and the field positive, so the values are crossed: ticking "Sem
    // estatísticas" writes 'N' into Estatística and clearing it writes 'S'.
    cbxEstatistica->ValueChecked = QStringLiteral("N");
    cbxEstatistica->ValueUnchecked = QStringLiteral("S");
    cbxEstatistica->DefinirDataSource(&dtsTabelaEdicao);
    cbxEstatistica->DefinirDataField(QString::fromUtf8("Estatística"));
    campos->addRow(QString(), cbxEstatistica);
    edtOBS = Edicao("edtOBS", "OBS");
    campos->addRow(QString::fromUtf8("Observações"), edtOBS);
    AreaCliente()->addLayout(campos);

    MenuOpcoes = new TMenuOpcoesDoCampo(this, objectName(), QStringLiteral("TEdicaoPneu"));
    MenuOpcoes->setObjectName(QStringLiteral("ppmOpcoesCampo"));
    MenuOpcoes->Tabela = QStringLiteral("Pneu");
    // After options are edited the list's dataset is read again before the drop-down is filled
    // from it; in the other order the drop-down would take the old rows.
    MenuOpcoes->DepoisDeEditar = [](TDBEdicaoPesquisa *combo) {
        if (db::Dataset *l = combo->LookupTable()) {
            l->close();
            l->open();
            combo->CarregarLista();
        }
    };
    if (ModuloDados)
        MenuOpcoes->Opcoes.Ler();
    // A drop-down is noted once, however many new values it takes before the save, so
    // AtualizarListasDeOpcoes reads its list a single time.
    MenuOpcoes->Ligar({cbxMarca, cbxModelo, cbxDesenho, cbxBorracha}, [this](TDBEdicaoPesquisa *combo) {
        if (!novosValores_.contains(combo))
            novosValores_ << combo;
    });
    // PrefixoVeiculo and DescVeiculo appear among the columns although PneuHis is not where they
    // come from: they are the look-up fields added just below.
    MontarHistorico(QStringLiteral("grdPneuHis"), Situacoes(),
                    {QStringLiteral("Data\t16\tData"), QString::fromUtf8("Operação\t10\tOperação"), QStringLiteral("Estado\t10\tEstado"),
                     QString::fromUtf8("Veículo\t6\tVeículo"), QStringLiteral("PrefixoVeiculo\t10\tPrefixo"),
                     QString::fromUtf8("DescVeiculo\t20\tDescrição"), QStringLiteral("Medidor\t10\tMedidor"), QString::fromUtf8("Posição\t5\tPosição"),
                     QStringLiteral("Eixo\t2\tEixo"), QStringLiteral("Acumulado\t10\tAcumulado"), QStringLiteral("Pedido\t10\tPedido"),
                     QStringLiteral("OSe\t10\tOSe"), QStringLiteral("NF\t10\tNF"), QString::fromUtf8("Histórico\t30\tObs"),
                     QStringLiteral("Borracha\t10\tBorracha"), QStringLiteral("Desenho\t10\tDesenho"), QStringLiteral("Sulco\t6\tSulco"),
                     QStringLiteral("ID_DOCPAGIT\t8\tCompra"), QStringLiteral("ID_PEDIDOIT\t8\tPedido"), QStringLiteral("ID_DOCRECIT\t8\tVenda"),
                     QStringLiteral("ID_Troca\t8\tTroca")},
                    {QStringLiteral("ID_DOCRECIT"), QStringLiteral("ID_DOCPAGIT"), QStringLiteral("ID_PEDIDOIT"), QStringLiteral("ID_Troca"),
                     QStringLiteral("Borracha"), QStringLiteral("Desenho"), QStringLiteral("Sulco")},
                    {QStringLiteral("Pedido"), QStringLiteral("NF"), QStringLiteral("OSe")});
    // the history's vehicle, looked up by prefix and by description, and its life
    for (auto [nome, lista, chave, resultado, tamanho] :
         {std::tuple{"PrefixoVeiculo", &qryEquipamento, "Veículo", "Prefixo", 10}, std::tuple{"DescVeiculo", &qryVeiculo, "Veículo", "Descrição", 30}}) {
        // The field holds nothing of its own: the row's Veículo is sought in the list and the
        // prefix or description found there is shown. A vehicle without equipment therefore has a
        // description but no prefix.
        db::Field &f = qryPneuHis.addField(QString::fromLatin1(nome), db::FieldType::String, tamanho);
        f.setKind(db::FieldKind::Lookup);
        f.keyFields = QString::fromUtf8("Veículo");
        f.lookupDataset = lista;
        f.lookupKeyFields = QString::fromUtf8(chave);
        f.lookupResultField = QString::fromUtf8(resultado);
    }
    // Hidden editors that the grid shows in its cells. They are bound to Veículo and not to the
    // look-up column they appear in, so a choice by prefix or by description writes the vehicle's
    // code, from which both columns take their text.
    const auto pesquisaDoHistorico = [this](const char *nome, db::Dataset &lista, const QStringList &colunas) {
        auto *c = new TDBEdicaoPesquisa(pnlHistorico);
        c->setObjectName(QString::fromLatin1(nome));
        c->hide();
        c->DefinirDataSource(&dtsPneuHis);
        c->DefinirDataField(QString::fromUtf8("Veículo"));
        c->LookupField = QString::fromUtf8("Veículo");
        c->Selected = colunas;
        c->CanBeBlank = true;
        c->DefinirLookupTable(&lista);
        return c;
    };
    cbxVeiculoPrefixo = pesquisaDoHistorico("cbxVeiculoPrefixo", qryEquipamento,
                                            {QStringLiteral("Prefixo\t10\tPrefixo"), QString::fromUtf8("Descrição\t30\tDescrição")});
    cbxVeiculoDesc = pesquisaDoHistorico("cbxVeiculoDesc", qryVeiculo,
                                         {QString::fromUtf8("Descrição\t30\tDescrição"), QString::fromUtf8("Veículo\t6\tVeículo")});
    cbxEstadoHis = new TwwDBComboBox(pnlHistorico);
    cbxEstadoHis->setObjectName(QStringLiteral("cbxEstadoHis"));
    cbxEstadoHis->hide();
    cbxEstadoHis->setEditable(true);
    cbxEstadoHis->DefinirItens(Estados());
    cbxEstadoHis->DefinirDataSource(&dtsPneuHis);
    cbxEstadoHis->DefinirDataField(QStringLiteral("Estado"));
    // The new entries are added to the control types already there. Each one names the column and
    // then the editor's object name, which must match the name given to the control above.
    grdPneuHis->setControlType(grdPneuHis->controlType()
                               << QStringLiteral("Estado;CustomEdit;cbxEstadoHis;F") << QStringLiteral("PrefixoVeiculo;CustomEdit;cbxVeiculoPrefixo;F")
                               << QStringLiteral("DescVeiculo;CustomEdit;cbxVeiculoDesc;F"));
    // The operation's field is sought at each opening and gets its handler there. If the query
    // brings no such field, nothing is attached.
    qryPneuHis.afterOpen.chain([this](db::Dataset &d) {
        if (db::Field *operacao = d.findField(QString::fromUtf8("Operação")))
            operacao->onChange.set([this](db::Field &) { qryPneuHisOperacaoChange(); });
    });
    // each row's life drop-down as its operation allows
    qryPneuHis.afterScroll.chain([this](db::Dataset &d) {
        // Moving between rows changes no value, so the change handler does not run and the
        // drop-down would keep the state of the row just left. A row without the operation's field
        // leaves it enabled.
        const db::Field *operacao = d.findField(QString::fromUtf8("Operação"));
        cbxEstadoHis->setEnabled(!operacao || operacao->asString() != u"Sucata");
    });
    // Eight datasets and ten drop-downs, not paired by position: the two history editors use the
    // same vehicle datasets as the tyre's own look-ups.
    Listas({&qryProduto, &qryLocal, &qryEquipamento, &qryVeiculo, &qryMarca, &qryModelo, &qryDesenho, &qryBorracha},
           {cbxProduto, cbxLocal, cbxEquipamento, cbxVeiculo, cbxMarca, cbxModelo, cbxDesenho, cbxBorracha, cbxVeiculoPrefixo, cbxVeiculoDesc});
    resize(720, 600);
    // Loaded comes at the end, when the controls are bound, the lists are registered and the
    // history is in place.
    for (TDBEdicao *e : {edtCodigo, edtProduto, edtLocal, edtSerie, edtSulco, edtAcumulado, edtVeiculo, edtPosicao, edtEixo, edtValor, edtOBS})
        e->Loaded();
    for (TDBEdicaoPesquisa *c : {cbxProduto, cbxLocal, cbxEquipamento, cbxVeiculo, cbxVeiculoPrefixo, cbxVeiculoDesc})
        c->Loaded();
    btnOK->hide();
    btnCancelar->hide();
}

// Writing Estado here does not call this handler again, as it listens to Operação alone. Changing
// from "Sucata" to another operation frees the drop-down and leaves the life as it was, for the
// user to choose.
void TEdicaoPneu::qryPneuHisOperacaoChange()
{
    const bool sucata = qryPneuHis.fieldByName(QString::fromUtf8("Operação")).asString() == u"Sucata";
    if (sucata)
        qryPneuHis.fieldByName(QStringLiteral("Estado")).setValue(QStringLiteral("Sucata"));
    cbxEstadoHis->setEnabled(!sucata);
}

// The lists are "select distinct" queries over Pneu, so a new value appears in them only when they
// are read again after the tyre is written. The notes are cleared even when there is no data
// module to read with.
void TEdicaoPneu::AtualizarListasDeOpcoes()
{
    for (TDBEdicaoPesquisa *combo : std::as_const(novosValores_))
        if (db::Dataset *l = combo->LookupTable(); l && ModuloDados) {
            l->close();
            l->open();
            combo->CarregarLista();
        }
    novosValores_.clear();
}

// The base does its own work first here and in the two methods below; the lists are read after it.
void TEdicaoPneu::AposIncluir()
{
    TEdicaoDeUnidade::AposIncluir();
    AtualizarListasDeOpcoes();
}

void TEdicaoPneu::AposAlterar()
{
    TEdicaoDeUnidade::AposAlterar();
    AtualizarListasDeOpcoes();
}

void TEdicaoPneu::AposExcluir()
{
    TEdicaoDeUnidade::AposExcluir();
    AtualizarListasDeOpcoes();
}

// Any mode other than "Edição" counts as maintenance. "Edição" keeps the title set by the
// constructor and its present width; fields that need 410 pixels give a height of 410, while
// fields that need 200 give 250.
void TEdicaoPneu::AjustarModo()
{
    if (Modo() != QString::fromUtf8("Edição")) {
        setWindowTitle(QString::fromUtf8("Pneu: Manutenção"));
        setMinimumHeight(320);
    } else {
        // the compact register: 250 pixels high, or as little as its fields need
        resize(width(), std::max(250, minimumSizeHint().height()));
    }
}

void TEdicaoPneu::LocalizarRegistro()
{
    // the shared grid window, read-only, over every tyre; the chosen number loads it
    TEdicaoTabelaEmGrid &grade = ObterEdicaoTabelaEmGrid();
    // The grid window is shared with other callers, so its earlier use is ended before it gets
    // this query.
    grade.Encerrar();
    grade.Consulta = DataSetLocalizacao->sql().join(u'\n');
    grade.Editar(QStringLiteral("Pneu"), edtId_Pneu, QString::fromUtf8("Pneu: Localizar"), QString::fromUtf8("Número"));
}

QString TEdicaoPneu::CampoDoCodigo() const
{
    return QString::fromUtf8("Código");
}

// A new tyre has no id, and 0 stands in for it: in SQL a comparison with null is never true, so
// the count would be 0 and a repeated code would pass. The coalesce does the same for the
// situation: a tyre with none would otherwise drop out of the count, though its code is in use.
bool TEdicaoPneu::ExisteOutro(db::Connection &conexao, const QString &codigo, const QVariant &id)
{
    // a scrapped or written-off tyre leaves its code free
    return Valor(conexao,
                 QString::fromUtf8("select count(*) from PNEU where Código = :C and ID_Pneu <> :I and coalesce(Situação, '') not in ('Sucata', 'Baixado')"),
                 {{"C", codigo}, {"I", id.isNull() ? QVariant(0) : id}})
               .toInt()
           > 0;
}

bool TEdicaoPneu::TemHistorico(db::Connection &conexao, const QVariant &id)
{
    return Valor(conexao, QStringLiteral("select count(*) from PneuHis where ID_Pneu = :I"), {{"I", id}}).toInt() > 0;
}

// Writes the one history row of a new tyre from the fields in the window. The id comes from the
// caller and the row goes through the caller's connection. The tyre's situation becomes the row's
// operation, and the date is the server's, or the local one without the data module, at midnight.
void TEdicaoPneu::RegistrarInclusaoManual(db::Connection &c, const QVariant &id)
{
    // Blank text becomes null, so a field holding only spaces is not copied as spaces; other
    // values pass unchanged, without trimming.
    const auto campo = [this](const char *nome) {
        const QVariant v = TabelaEdicao.fieldByName(QString::fromUtf8(nome)).value();
        return v.isNull() || v.toString().trimmed().isEmpty() ? QVariant() : v;
    };
    Insercoes novas(c);
    novas.Inserir(QStringLiteral("PneuHis"), QStringLiteral("ID_PneuHis"),
                  {{QStringLiteral("ID_Pneu"), id},
                   {QStringLiteral("Data"), QDateTime(ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate(), QTime(0, 0))},
                   {QString::fromUtf8("Operação"), campo("Situação")},
                   {QString::fromUtf8("Veículo"), campo("Veículo")},
                   {QString::fromUtf8("Posição"), campo("Posição")},
                   {QStringLiteral("Eixo"), campo("Eixo")},
                   {QString::fromUtf8("Histórico"), QString::fromUtf8("Inclusão manual")},
                   {QStringLiteral("Borracha"), campo("Borracha")},
                   {QStringLiteral("Desenho"), campo("Desenho")},
                   {QStringLiteral("Estado"), campo("Estado")},
                   {QStringLiteral("Acumulado"), campo("Acumulado")},
                   {QStringLiteral("Sulco"), campo("Sulco")}});
}

// The mode is set between construction and showing, so the window first appears already arranged
// for it. The requester is moved on and belongs to the window from then.
void AbrirEdicaoPneu(const QString &modo, std::unique_ptr<TSolicitante> solicitante)
{
    auto *janela = new TEdicaoPneu(ui::mainWindow(), std::move(solicitante));
    janela->ConfigurarModo(modo);
    MostrarForm(janela);
}
