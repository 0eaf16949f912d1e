/*
 * Builds and runs the window that edits one works row's composition: four grids over datasets, the
 * production field and a price summary. The constructor wires the datasets' events, and carregar
 * points them all at a row. Posts, deletions and a changed production go to the database and end
 * in Calcular, which reads the cost back from there, so the labels show stored data and not rows
 * still being typed. SairDaGrade settles a grid's pending row before focus, navigation or closing
 * leaves it. Modificado gathers whether something was written and becomes the caller's answer. A
 * sundry item's auxiliary composition opens in a nested instance of the same window.
 */
#include "works/composicao/EdicaoObraCustoUnitario.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "works/composicao/ComposicaoObra.h"
#include "platform/db/Transaction.h"
#include "database/procedures/Obras.h"
#include "works/encargos/CalculoMaoDeObra.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// Runs one writing statement; the map's keys must be the SQL's parameter names without the colon.
// It opens no transaction of its own.
void executar(db::Connection &c, const QString &sql, const QVariantMap &valores)
{
    db::Dataset d(QStringLiteral("qryComposicao"));
    d.setConnection(&c);
    d.setSql(sql);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        d.paramByName(it.key()).setValue(it.value());
    d.execSQL();
}

// For display only: 1234.5 becomes "1.234,50".
QString dinheiro(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

}

// Widgets, datasets and handlers are all set up before anything is opened, because opening already
// fires afterOpen and fills the labels through Calcular.
TEdicaoObraCustoUnitario::TEdicaoObraCustoUnitario(QWidget *dono, int linha, bool editavel) : QDialog(dono), Editavel(editavel), linha_(linha)
{
    setObjectName(QStringLiteral("EdicaoObraCustoUnitario"));
    setWindowTitle(QString::fromUtf8("CUSTO UNITÁRIO: Composição"));
    db::Connection *c = ModuloDados ? &ModuloDados->Empresa : nullptr;
    qryServico.setConnection(c);
    // The left join keeps the works row even when its service is not in the catalogue; description
    // and unit are then null.
    qryServico.setSql(QString::fromUtf8("select s.*, c.[Descrição] as Descricao, c.Unidade from [ServiçosObra] s "
                                        "left join [Serviço] c on c.[Número] = s.[Serviço] where s.Identificador = :Linha"));
    qryServico.setLockType(db::LockType::ReadOnly);
    lblDescricao = new QLabel(this);
    lblDescricao->setObjectName(QStringLiteral("lblDescricao"));
    auto *topo = new QHBoxLayout;
    topo->addWidget(lblDescricao, 1);
    const auto botao = [this, topo](const char *nome, const char *texto) {
        auto *b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QString::fromLatin1(nome));
        // Push buttons in a QDialog are auto-default otherwise, and Enter typed in a grid or in
        // the production field could click one.
        b->setAutoDefault(false);
        topo->addWidget(b);
        return b;
    };
    btnPrimeiro = botao("btnPrimeiro", "|<");
    btnAnterior = botao("btnAnterior", "<");
    btnProximo = botao("btnProximo", ">");
    btnUltimo = botao("btnUltimo", ">|");
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(topo);
    const struct {
        Grupo *grupo;
        const char *tipo, *nome, *sufixo, *colunas, *rodape;
    } grupos[] = {
        {&equipamentos, "Equipamento", "grdItensServicoObraEquipamentos", "Equipamentos",
         "Ident\t30\tA - Equipamento|Codref\t10\tCódigo|Unidade\t5\tUnid.\tT|Qtde\t8\tQtde|FatorProdutivo\t6\tUtilização~Prod.|"
         "FatorImprodutivo\t6\tUtilização~Improd.\tT|Valor\t10\tCusto Operacional~Prod.\tT|CustoImprodutivo\t10\tCusto Operacional~Improd.\tT|"
         "ValorTotal\t10\tCusto Horário\tT",
         "(A) Custo Horário de Equipamentos"},
        {&maoDeObra, "Mão de obra", "grdItensServicoObraMaoDeObra", "MaoDeObra",
         "Ident\t30\tB- Mão de Obra|Codref\t10\tCódigo|Unidade\t5\tUnid.\tT|Qtde\t8\tQtde|Valor\t10\tSalário Hora\tT|ValorTotal\t10\tCusto Horário\tT",
         "(B) Custo Horário de Mão de Obra"},
        {&materiais, "Material", "grdItensServicoObraMateriais", "Materiais",
         "Ident\t30\tE - Materiais|Codref\t10\tCódigo|Unidade\t5\tUnid.\tT|Qtde\t8\tConsumo|Valor\t10\tP. Unitário (R$)\tT|ValorTotal\t10\tC. Unitário (R$)\tT",
         "(E) TOTAL"},
        {&diversos, "Diversos", "grdItensServicoObraDiversos", "Diversos",
         "Ident\t30\tF - Diversos|Codref\t10\tCódigo|Unidade\t5\tUnid.\tT|Qtde\t8\tConsumo|Valor\t10\tP. Unitário (R$)\tT|ValorTotal\t10\tC. Unitário (R$)\tT",
         "(F) TOTAL"},
    };
    for (const auto &g : grupos) {
        // Refers to the window's member, not to the local table, so the handlers below may keep it
        // after the constructor returns.
        Grupo &grupo = *g.grupo;
        grupo.tipo = QString::fromUtf8(g.tipo);
        db::Dataset &insumos = grupo.insumos;
        insumos.setConnection(c);
        insumos.setLockType(db::LockType::ReadOnly);
        insumos.setSql(QString::fromUtf8("select IDENT as Ident, CODREF as Codref, NUMREF as Numref, Unidade, CustoOpImprodutivo, [Serviço] "
                                         "from REF where coalesce(Inativo, 'N') = 'N' and TipoInsumo = :Tipo order by IDENT"));
        insumos.paramByName(QStringLiteral("Tipo")).setValue(grupo.tipo);
        db::Dataset &d = grupo.itens;
        d.setConnection(c);
        if (!editavel)
            d.setLockType(db::LockType::ReadOnly);
        // Unlike insumos, this does not filter by Inativo: a row whose input was deactivated later
        // is still selected, though it can no longer be chosen. The kind comes from REF, as the
        // item itself is only tied to it through Material.
        d.setSql(QString::fromUtf8("select * from [ItensServiçoObra] where [Id_ServiçosObra] = :Linha "
                                   "and Material in (select NUMREF from REF where TipoInsumo = :Tipo) order by Identificador"));
        d.paramByName(QStringLiteral("Linha")).setValue(linha);
        d.paramByName(QStringLiteral("Tipo")).setValue(grupo.tipo);
        // Name, code and unit are not stored in the item; they are looked up in insumos by
        // Material = Numref, so choosing an input changes the three together.
        for (const auto &[campo, resultado] : {std::pair{"Ident", "Ident"}, std::pair{"Codref", "Codref"}, std::pair{"Unidade", "Unidade"}}) {
            db::Field &f = d.addField(QString::fromLatin1(campo), db::FieldType::String, 60);
            f.setKind(db::FieldKind::Lookup);
            f.keyFields = QStringLiteral("Material");
            f.lookupDataset = &insumos;
            f.lookupKeyFields = QStringLiteral("Numref");
            f.lookupResultField = QString::fromLatin1(resultado);
        }
        d.addField(QStringLiteral("ValorTotal"), db::FieldType::Float).setKind(db::FieldKind::Calculated);
        if (&grupo == &equipamentos)
            d.addField(QStringLiteral("FatorImprodutivo"), db::FieldType::Float).setKind(db::FieldKind::Calculated);
        // Copied so that the calculation handler owns its text and does not depend on the loop.
        const QString tipo = grupo.tipo;
        // Equipment with quantity 2, value 100, productive share 0.8 and unproductive cost 40
        // gives (0.2 × 40 + 100 × 0.8) × 2 = 176.00. The amount is only shown, as the field is
        // calculated.
        d.onCalcFields.set([tipo](db::Dataset &q) {
            // An absent field or a null value counts as 0, so a row still being filled in can be
            // calculated.
            const auto n = [&q](const char *c) {
                const db::Field *f = q.findField(QString::fromLatin1(c));
                return f ? f->value().toDouble() : 0.0;
            };
            const TItemDaComposicao item{tipo, n("Qtde"), n("Valor"), n("FatorProdutivo"), n("CustoImprodutivo")};
            q.fieldByName(QStringLiteral("ValorTotal")).setValue(ValorTotalDoItem(item));
            // Only the equipment grid has this field, hence the search by findField; a productive
            // share of 0.8 shows 0.2 here.
            if (db::Field *f = q.findField(QStringLiteral("FatorImprodutivo")))
                f->setValue(1 - n("FatorProdutivo"));
        });
        // Material comes from the select and not from addField, so its validation is attached once
        // the dataset is open.
        d.afterOpen.chain([this, &grupo](db::Dataset &q) {
            if (db::Field *m = q.findField(QStringLiteral("Material")))
                m->onValidate.set([this, &grupo](db::Field &f) { validarInsumo(grupo, f); });
        });
        // A new row is tied to linha_ as it stands when posting, not to the constructor's
        // argument, since navigation may have moved the window to another row.
        d.beforePost.chain([this](db::Dataset &q) {
            db::Field &servico = q.fieldByName(QString::fromUtf8("Id_ServiçosObra"));
            if (servico.value().isNull())
                servico.setValue(linha_);
        });
        d.afterPost.chain([this, &grupo](db::Dataset &) { aposGravar(grupo); });
        d.beforeDelete.chain([this](db::Dataset &q) { antesDeExcluir(q); });
        // A cancelled row wrote nothing, so Modificado stays as it was and only the figures are
        // refreshed.
        d.afterCancel.chain([this](db::Dataset &) { Calcular(); });
        d.afterDelete.chain([this](db::Dataset &) {
            Modificado = true;
            Calcular();
        });

        grupo.grade = new TGradeEdicao(this);
        grupo.grade->setObjectName(QString::fromLatin1(g.nome));
        grupo.grade->setSelected(QString::fromUtf8(g.colunas).split(u'|'));
        grupo.grade->setDataSource(&grupo.fonte);
        // the input by its description or by its code, from the kind's active inputs
        const QString sufixo = QString::fromLatin1(g.sufixo);
        // Builds a hidden search editor over the Material field. The two made for each kind write
        // the same Numref and differ in their column order, so the input can be found by
        // description or by code.
        const auto pesquisa = [this, &grupo](const QString &nome, const QStringList &colunas) {
            auto *p = new TDBEdicaoPesquisa(this);
            p->setObjectName(nome);
            p->hide();
            p->DefinirDataSource(&grupo.fonte);
            p->DefinirDataField(QStringLiteral("Material"));
            p->DefinirLookupTable(&grupo.insumos);
            p->LookupField = QStringLiteral("Numref");
            p->Selected = colunas;
            return p;
        };
        grupo.cbxDescricao = pesquisa(QStringLiteral("cbxDescricao") + sufixo,
                                      {QString::fromUtf8("Ident\t40\tDescrição"), QString::fromUtf8("Codref\t12\tCódigo"), QStringLiteral("Unidade\t5\tUnid.")});
        grupo.cbxCodigo = pesquisa(QStringLiteral("cbxCodigo") + sufixo,
                                   {QString::fromUtf8("Codref\t12\tCódigo"), QString::fromUtf8("Ident\t40\tDescrição"), QStringLiteral("Unidade\t5\tUnid.")});
        // The grid is given its editors by object name: these texts must match the names passed to
        // pesquisa above, suffix included.
        grupo.grade->setControlType({QStringLiteral("Ident;CustomEdit;cbxDescricao") + sufixo + QStringLiteral(";F"),
                                     QStringLiteral("Codref;CustomEdit;cbxCodigo") + sufixo + QStringLiteral(";F")});
        grupo.lblRodape = new QLabel(this);
        grupo.lblRodape->setObjectName(QStringLiteral("lblRodape") + sufixo);
        // The caption is kept apart from the label's text because Calcular rebuilds the whole
        // text, caption and total, each time.
        grupo.lblRodape->setProperty("rotulo", QString::fromUtf8(g.rodape));
        grupo.lblRodape->setAlignment(Qt::AlignRight);
        // The filter is what lets eventFilter see Enter before the grid does.
        grupo.grade->installEventFilter(this);
        raiz->addWidget(grupo.grade, 1);
        raiz->addWidget(grupo.lblRodape);
    }
    edtProducao = new QDoubleSpinBox(this);
    edtProducao->setObjectName(QStringLiteral("edtProducao"));
    edtProducao->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    edtProducao->setDecimals(4);
    edtProducao->setRange(0, 999999999);
    edtProducao->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edtProducao->setReadOnly(!editavel);
    lblUnidade = new QLabel(this);
    lblUnidade->setObjectName(QStringLiteral("lblUnidade"));
    auto *producao = new QHBoxLayout;
    producao->addWidget(edtProducao);
    producao->addWidget(lblUnidade);
    producao->addStretch(1);
    auto *resumo = new QFormLayout;
    const auto rotulo = [this](const char *nome) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    lblAB = rotulo("lblAB");
    lblD = rotulo("lblD");
    lblDireto = rotulo("lblDireto");
    lblLDI = rotulo("lblLDI");
    lblPreco = rotulo("lblPreco");
    resumo->addRow(QString::fromUtf8("C - Produção da equipe"), producao);
    resumo->addRow(QString::fromUtf8("Custo horário total ( A + B )"), lblAB);
    resumo->addRow(QString::fromUtf8("D - Custo horário da execução [ ( A + B ) / C ] = D"), lblD);
    resumo->addRow(QString::fromUtf8("Custo direto total = ( D + E + F )"), lblDireto);
    resumo->addRow(QString::fromUtf8("Lucro e despesas indiretas"), lblLDI);
    resumo->addRow(QString::fromUtf8("Preço unitário total"), lblPreco);
    raiz->addLayout(resumo);
    auto *fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    fechar->setAutoDefault(false);
    raiz->addWidget(fechar, 0, Qt::AlignRight);
    resize(900, 700);

    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    // editingFinished also comes when the focus merely leaves the field, so GravarProducao itself
    // checks whether the value changed.
    connect(edtProducao, &QDoubleSpinBox::editingFinished, this,
            Protegido(this, QStringLiteral("TEdicaoObraCustoUnitario::edtProducaoExit"), [this] { GravarProducao(); }));
    connect(maoDeObra.grade, &TGradeEdicao::duploClique, this,
            Protegido(this, QStringLiteral("TEdicaoObraCustoUnitario::edtValorMaoDeObraDropDown"), [this] { CalcularMaoDeObra(); }));
    connect(diversos.grade, &TGradeEdicao::duploClique, this,
            Protegido(this, QStringLiteral("TEdicaoObraCustoUnitario::edtValorDiversosDropDown"), [this] { AbrirServicoAuxiliar(); }));
    // The numbers are Navegar's steps: -1 and 1 move by one row, -2 and 2 jump to the ends.
    for (const auto &[b, passo] : {std::pair{btnPrimeiro, -2}, std::pair{btnAnterior, -1}, std::pair{btnProximo, 1}, std::pair{btnUltimo, 2}})
        connect(b, &QPushButton::clicked, this,
                Protegido(this, QStringLiteral("TEdicaoObraCustoUnitario::btnNavegarClick"), [this, passo = passo] { Navegar(passo); }));
    // leaving a grid for another control of the window settles its pending row
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *agora) {
        for (Grupo *g : {&equipamentos, &maoDeObra, &materiais, &diversos}) {
            const auto naGrade = [g](const QWidget *w) { return w && (w == g->grade || g->grade->isAncestorOf(w)); };
            // Only a move to another control inside this window counts. When the application loses
            // focus, agora is null, and a widget in a separate window is not a descendant here; in
            // both cases the row stays pending.
            if (naGrade(antes) && agora && !naGrade(agora) && isAncestorOf(agora))
                ExecutarProtegido(this, QStringLiteral("TEdicaoObraCustoUnitario::grdItensExit"), [this, g] { SairDaGrade(*g); });
        }
    });
    // Without a connection the window is built but stays empty, because Calcular and the queries
    // need one.
    if (!c)
        return;
    // The inputs are opened before the items, whose lookup fields read them. They depend on the
    // kind and not on the works row, so carregar never has to reopen them.
    for (Grupo *g : {&equipamentos, &maoDeObra, &materiais, &diversos}) {
        g->insumos.open();
        g->cbxDescricao->CarregarLista();
        g->cbxCodigo->CarregarLista();
    }
    carregar(linha);
}

// Moves the whole window to a works row. Pending grid rows must be settled beforehand, as the item
// datasets are closed here. qryServico stays open on the row for the methods that read its
// production and its parent item later.
void TEdicaoObraCustoUnitario::carregar(int linha)
{
    // Set first, since both the posting handler and Calcular work on linha_.
    linha_ = linha;
    qryServico.close();
    qryServico.paramByName(QStringLiteral("Linha")).setValue(linha);
    qryServico.open();
    obra_ = qryServico.fieldByName(QStringLiteral("Obra")).value().toInt();
    // A row that points to an item is the auxiliary composition of that sundry item; a row of the
    // spreadsheet has null here.
    Auxiliar = !qryServico.fieldByName(QString::fromUtf8("Id_ItensServiçoObra")).value().isNull();
    lblDescricao->setText(qryServico.fieldByName(QStringLiteral("Descricao")).asString());
    lblUnidade->setText(qryServico.fieldByName(QStringLiteral("Unidade")).asString());
    edtProducao->setValue(qryServico.fieldByName(QString::fromUtf8("Produção")).value().toDouble());
    // an auxiliary composition enters its sundry item at cost: no LDI, no price and no moving
    // among the spreadsheet's rows
    if (auto *resumo = findChild<QFormLayout *>()) {
        // The form layout's caption is a separate widget and has to be hidden along with its
        // value.
        for (QLabel *l : {lblLDI, lblPreco}) {
            l->setVisible(!Auxiliar);
            if (QWidget *r = resumo->labelForField(l))
                r->setVisible(!Auxiliar);
        }
    }
    for (QPushButton *b : {btnPrimeiro, btnAnterior, btnProximo, btnUltimo})
        b->setVisible(!Auxiliar);
    // Only the row changes; each dataset keeps the kind bound in the constructor.
    for (Grupo *g : {&equipamentos, &maoDeObra, &materiais, &diversos}) {
        g->itens.close();
        g->itens.paramByName(QStringLiteral("Linha")).setValue(linha);
        g->itens.open();
    }
    Calcular();
}

// Runs when an item's Material changes and fills in the values that go with the new input.
// Clearing the input leaves the old values alone, and an exception here refuses the choice.
void TEdicaoObraCustoUnitario::validarInsumo(Grupo &g, db::Field &campo)
{
    if (campo.value().isNull())
        return;
    // The description search also checks inputs chosen by code, as both searches use the same
    // table and key.
    g.cbxDescricao->ValidarNaPesquisa(campo, 0);
    db::Dataset &d = g.itens;
    const QVariant item = d.fieldByName(QStringLiteral("Identificador")).value();
    // A sundry item that already has an auxiliary row may not change input, because that row
    // details the old one. A new item has no Identificador yet, so nothing can point to it and the
    // query is skipped.
    if (&g == &diversos && !item.isNull()) {
        db::Dataset a(QStringLiteral("qryServicoAuxiliar"));
        a.setConnection(d.connection());
        a.setLockType(db::LockType::ReadOnly);
        a.setSql(QString::fromUtf8("select count(*) from [ServiçosObra] where [Id_ItensServiçoObra] = :Item"));
        a.paramByName(QStringLiteral("Item")).setValue(item);
        a.open();
        if (a.field(0).value().toInt() > 0)
            throw EErro(QString::fromUtf8("Serviço auxiliar não pode ser alterado. Caso necessário, exclua este e inclua um novo"));
    }
    TAmpulheta ampulheta;
    // The catalogue's unproductive cost goes in first and the works' own, when above 0, replaces
    // it further down. With 40 in the catalogue, a works' cost of 35 leaves 35 and one of 0 leaves
    // 40.
    if (&g == &equipamentos && g.insumos.locate(QStringLiteral("Numref"), campo.value()))
        if (const QVariant improdutivo = g.insumos.fieldByName(QStringLiteral("CustoOpImprodutivo")).value(); !improdutivo.isNull())
            d.fieldByName(QStringLiteral("CustoImprodutivo")).setValue(improdutivo);
    const TComposicaoObra::PrecoInsumo preco = TComposicaoObra(*d.connection()).BuscarPrecoInsumoObra(campo.value().toInt(), obra_);
    // A price of practically 0 counts as no price found, and the item keeps the value it had.
    if (preco.valor > 0.0000004)
        d.fieldByName(QStringLiteral("Valor")).setValue(preco.valor);
    // The empty time makes QDateTime take midnight of the price's date.
    if (preco.data.isValid())
        d.fieldByName(QStringLiteral("Data")).setValue(QDateTime(preco.data, QTime()));
    if (preco.custoImprodutivo > 0)
        if (db::Field *f = d.findField(QStringLiteral("CustoImprodutivo")))
            f->setValue(preco.custoImprodutivo);
}

// Follows up a posted item. A sundry input linked to a catalogue service also gets its auxiliary
// row, after which the item is read again. Edits pass here as well as inserts.
void TEdicaoObraCustoUnitario::aposGravar(Grupo &g)
{
    Modificado = true;
    if (&g == &diversos && !gravandoAuxiliar_) {
        db::Dataset &d = g.itens;
        const QVariant material = d.fieldByName(QStringLiteral("Material")).value();
        // The link to a service is in the input's record, so insumos is positioned on it first; an
        // input not found there counts as a plain one.
        const QVariant servico = g.insumos.locate(QStringLiteral("Numref"), material) ? g.insumos.fieldByName(QString::fromUtf8("Serviço")).value()
                                                                                       : QVariant();
        QVariant item = d.fieldByName(QStringLiteral("Identificador")).value();
        // A row just inserted may not carry its generated key yet, so the connection's last
        // identity stands in for it.
        if (item.isNull())
            item = d.lastIdentity();
        if (!servico.isNull() && !item.isNull()) {
            TAmpulheta ampulheta;
            // The item is already posted at this point, so a failure is shown instead of passed
            // on, and the reopening and recalculation still take place. The commit is reached only
            // if the creation succeeds.
            try {
                db::TransactionGuard t(*d.connection());
                TComposicaoObra(*d.connection()).CriarServicoAuxiliar(item.toInt(), servico.toInt(), obra_);
                t.commit();
            } catch (const std::exception &e) {
                MostrarException(this, e, QStringLiteral("TEdicaoObraCustoUnitario.qryItensServicoObraDiversosAfterPost"));
            }
            // the item shows the cost its auxiliary row gave it
            gravandoAuxiliar_ = true;
            // Reopening loses the current row, so locate returns to the item by its key. The flag
            // around it keeps a post raised meanwhile from creating the auxiliary row again.
            d.close();
            d.open();
            d.locate(QStringLiteral("Identificador"), item);
            gravandoAuxiliar_ = false;
        }
    }
    Calcular();
}

// The auxiliary row hangs from the item by its key, so it is removed while the item still exists.
// Other kinds, and rows never stored, have none.
void TEdicaoObraCustoUnitario::antesDeExcluir(db::Dataset &d)
{
    const QVariant item = d.fieldByName(QStringLiteral("Identificador")).value();
    if (item.isNull() || &d != &diversos.itens)
        return;
    TComposicaoObra(*d.connection()).ExcluirServicoAuxiliar(item.toInt(), 0);
}

void TEdicaoObraCustoUnitario::SairDaGrade(Grupo &g)
{
    db::Dataset &d = g.itens;
    if (!d.isActive())
        return;
    // The cell editor is closed before the state is read, so the decision below rests on the row
    // as the editor left it.
    g.grade->FecharEditor();
    if (d.state() == db::DatasetState::Insert) {
        // A null Material converts to 0, so an untouched new row takes the cancel path.
        if (d.fieldByName(QStringLiteral("Material")).value().toInt() > 0)
            d.post();
        else
            d.cancel();
    } else if (d.state() == db::DatasetState::Edit) {
        d.post();
    }
}

// An error while settling a grid leaves this method before anything is loaded, so the window stays
// on the row that has the problem.
void TEdicaoObraCustoUnitario::Navegar(int passo)
{
    if (Auxiliar || !qryServico.connection())
        return;
    for (Grupo *g : {&equipamentos, &maoDeObra, &materiais, &diversos})
        SairDaGrade(*g);
    db::Dataset linhas(QStringLiteral("qryLinhasDaObra"));
    linhas.setConnection(qryServico.connection());
    linhas.setLockType(db::LockType::ReadOnly);
    // Auxiliary rows and rows without a service are left out, as they are not compositions of the
    // spreadsheet. The list is read at each move, so it follows rows added or removed meanwhile.
    linhas.setSql(QString::fromUtf8("select Identificador from [ServiçosObra] where Obra = :Obra and [Id_ItensServiçoObra] is null "
                                    "and [Serviço] is not null order by Identificador"));
    linhas.paramByName(QStringLiteral("Obra")).setValue(obra_);
    linhas.open();
    std::vector<int> ids;
    for (; !linhas.eof(); linhas.next())
        ids.push_back(linhas.field(0).value().toInt());
    if (ids.empty())
        return;
    const auto aqui = std::find(ids.begin(), ids.end(), linha_);
    // With rows 10, 14 and 20 and the window on 14, ">" gives 20 and a further ">" is clamped to
    // 20. A current row missing from the list counts as standing on the first.
    int i = aqui == ids.end() ? 0 : int(aqui - ids.begin());
    if (passo == -2)
        i = 0;
    else if (passo == 2)
        i = int(ids.size()) - 1;
    else
        i = std::clamp(i + passo, 0, int(ids.size()) - 1);
    // At either end the row does not change, and reloading it is spared.
    if (ids[size_t(i)] != linha_)
        carregar(ids[size_t(i)]);
}

// Column 1 is the code column in all four grids' column lists, so the test is the same for each.
bool TEdicaoObraCustoUnitario::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && tecla->modifiers() == Qt::NoModifier)
            for (Grupo *g : {&equipamentos, &maoDeObra, &materiais, &diversos})
                if (objeto == g->grade && g->grade->currentIndex().column() == 1 && g->itens.isActive()
                    && g->itens.fieldByName(QStringLiteral("Material")).value().isNull()) {
                    // Moving the focus fires the focusChanged handler, whose SairDaGrade drops the
                    // empty new row. Returning true keeps the grid from handling the same Enter.
                    g->grade->FecharEditor();
                    focusNextChild();
                    return true;
                }
    }
    return QDialog::eventFilter(objeto, evento);
}

// QDialog brings accept and reject, and so the button, Esc and the title bar, through here. Each
// grid is protected by itself, so an error in one does not stop the others from being settled.
void TEdicaoObraCustoUnitario::done(int resultado)
{
    // the closing settles each grid's pending row; an error there is shown and closes anyway
    for (Grupo *g : {&equipamentos, &maoDeObra, &materiais, &diversos})
        ExecutarProtegido(this, QStringLiteral("TEdicaoObraCustoUnitario::FormCloseQuery"), [this, g] { SairDaGrade(*g); });
    QDialog::done(resultado);
}

// Needs a connection on qryServico. For example, A = 300, B = 100 and C = 50 give D = 8.00; with E
// = 20 and F = 2 the direct cost is 30.00, and a BDI of 1.25 adds 7.50 for a price of 37.50.
void TEdicaoObraCustoUnitario::Calcular()
{
    Custo = LerCustoUnitario(*qryServico.connection(), linha_);
    lblAB->setText(dinheiro(Custo.A + Custo.B));
    lblD->setText(dinheiro(Custo.D));
    lblDireto->setText(dinheiro(Custo.CustoDireto()));
    // The BDI is a factor and the label shows a percentage: 1.25 appears as "25,00 %" beside the
    // amount.
    lblLDI->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString((Custo.bdi - 1) * 100, 'f', 2) + QStringLiteral(" %   ") + dinheiro(Custo.ldi));
    lblPreco->setText(dinheiro(Custo.preco));
    for (const auto &[g, total] : {std::pair{&equipamentos, Custo.A}, std::pair{&maoDeObra, Custo.B}, std::pair{&materiais, Custo.E},
                                   std::pair{&diversos, Custo.F}})
        g->lblRodape->setText(g->lblRodape->property("rotulo").toString() + QStringLiteral("   ") + dinheiro(total));
}

void TEdicaoObraCustoUnitario::GravarProducao()
{
    // The comparison is with the stored production held by qryServico, which is why the query is
    // reopened after writing; otherwise the next exit from the field would compare with the old
    // value.
    const double atual = qryServico.fieldByName(QString::fromUtf8("Produção")).value().toDouble();
    if (!Editavel || std::fabs(edtProducao->value() - atual) < 0.0000004)
        return;
    TAmpulheta ampulheta;
    // Written before the parent item's value is updated, since the database function works that
    // value out from the stored row. With A + B = 400, going from 50 to 80 lowers D from 8.00 to
    // 5.00.
    executar(*qryServico.connection(), QString::fromUtf8("update [ServiçosObra] set [Produção] = :P where Identificador = :Linha"),
                                     {{QStringLiteral("P"), edtProducao->value()}, {QStringLiteral("Linha"), linha_}});
    qryServico.close();
    qryServico.open();
    lblUnidade->setText(qryServico.fieldByName(QStringLiteral("Unidade")).asString());
    Modificado = true;
    // the item an auxiliary row details carries its cost
    if (Auxiliar)
        executar(*qryServico.connection(),
            QString::fromUtf8("update [ItensServiçoObra] set Valor = dbo.ObterCustoUnitarioServico(:Linha) where Identificador = :Item"),
            {{QStringLiteral("Linha"), linha_}, {QStringLiteral("Item"), qryServico.fieldByName(QString::fromUtf8("Id_ItensServiçoObra")).value()}});
    Calcular();
}

// Reached by double-clicking the sundry grid. The nested window gets the same Editavel, so a
// read-only composition stays read-only at every level below.
void TEdicaoObraCustoUnitario::AbrirServicoAuxiliar()
{
    if (diversos.itens.isEmpty())
        return;
    const QVariant item = diversos.itens.fieldByName(QStringLiteral("Identificador")).value();
    db::Dataset a(QStringLiteral("qryServicoAuxiliar"));
    a.setConnection(qryServico.connection());
    a.setLockType(db::LockType::ReadOnly);
    a.setSql(QString::fromUtf8("select Identificador from [ServiçosObra] where [Id_ItensServiçoObra] = :Item"));
    a.paramByName(QStringLiteral("Item")).setValue(item);
    a.open();
    if (a.isEmpty())
        throw EErro(QString::fromUtf8("Insumo não está vinculado a serviço auxiliar"));
    if (AbrirEdicaoObraCustoUnitario(this, a.field(0).value().toInt(), Editavel)) {
        Modificado = true;
        // The nested window may have written a new value to this item, so the grid is read again
        // before the totals.
        diversos.itens.close();
        diversos.itens.open();
        Calcular();
    }
}

void TEdicaoObraCustoUnitario::CalcularMaoDeObra()
{
    if (!Editavel || maoDeObra.itens.isEmpty())
        return;
    // The charges window works on the stored item by its key and reports whether it changed
    // something; the grid sees the new wage only after being reopened.
    if (!AbrirEdicaoObraCustoUnitarioEncargosSociais(this, maoDeObra.itens.fieldByName(QStringLiteral("Identificador")).value().toInt()))
        return;
    Modificado = true;
    maoDeObra.itens.close();
    maoDeObra.itens.open();
    Calcular();
}

bool AbrirEdicaoObraCustoUnitario(QWidget *dono, int linha, bool editavel)
{
    TEdicaoObraCustoUnitario janela(dono, linha, editavel);
    ui::runModal(&janela);
    // Read after the modal loop ends, because done may still post pending rows and set it.
    return janela.Modificado;
}
