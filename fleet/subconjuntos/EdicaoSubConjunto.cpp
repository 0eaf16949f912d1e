#include "fleet/subconjuntos/EdicaoSubConjunto.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/EdicaoTabelaEmGrid.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/grade/RotinasGrade.h"
#include "fleet/subconjuntos/HistoricoDoSubconjunto.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>


namespace {

// The units a subassembly counts in, as the reports name them.
const QStringList kUnidades{QStringLiteral("Hora\tH"), QStringLiteral("Km\tK"), QStringLiteral("Dias\tD")};
const QStringList kOperacoes{QStringLiteral("Estoque"), QString::fromUtf8("Veículo"), QStringLiteral("Conserto"), QStringLiteral("Sucata"),
                             QStringLiteral("Baixado")};

}

QString TEdicaoSubConjunto::TextoDaDurabilidade(const QString &unidade)
{
    const QString u = unidade.trimmed();
    if (u.isEmpty())
        return QStringLiteral("Durabilidade");
    QString texto = u;
    for (const QString &item : kUnidades)
        if (item.section(u'\t', 1).compare(u, Qt::CaseInsensitive) == 0)
            texto = item.section(u'\t', 0, 0);
    return QStringLiteral("Durabilidade (") + texto + u')';
}

TEdicaoSubConjunto::TEdicaoSubConjunto(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoSubConjunto"));
    setWindowTitle(QStringLiteral("Subconjunto: Edição"));
    if (ModuloDados) {
        TabelaEdicao.setConnection(&ModuloDados->Empresa);
        for (db::Dataset *d : {&qrySubconjuntoHis, &qryEquipamento, &qryCompartimento, &qryModelo, &qryLocal, &qryTabSer})
            d->setConnection(&ModuloDados->Empresa);
    }
    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from Subconjsm"), QStringLiteral("where Id_Subconj=:CHAVE")});
    qryEquipamento.setLockType(db::LockType::ReadOnly);
    qryEquipamento.setSql(QString::fromUtf8("select EQUIPSM.Prefixo, Veículo.Descrição from EQUIPSM left outer join Veículo on Veículo.Veículo = EQUIPSM.Veículo "
                                            "order by Veículo.Descrição"));
    qryCompartimento.setLockType(db::LockType::ReadOnly);
    qryCompartimento.setSql(QStringLiteral("select DESCRICAO, CODIGO from COMPARTSM where Tipo='Controlado' order by Descricao"));
    qryModelo.setLockType(db::LockType::ReadOnly);
    qryModelo.setSql(QStringLiteral("select DESCRICAO, CODIGO from MODELOSUBCONJSM order by Descricao"));
    qryLocal.setLockType(db::LockType::ReadOnly);
    qryLocal.setSql(QStringLiteral("select descloc,local from local order by filial,descloc"));
    qryTabSer.setLockType(db::LockType::ReadOnly);
    qryTabSer.setSql(QStringLiteral("select CODIGO, DESCRICAO from TABSER where COALESCE(INATIVO,'N')='N' order by DESCRICAO"));
    for (db::Dataset *d : {&qryEquipamento, &qryCompartimento, &qryModelo, &qryLocal, &qryTabSer})
        AdicionarComponente(*d);

    // the history's "Descrição": the vehicle of the row's equipment
    db::Field &descricao = qrySubconjuntoHis.addField(QString::fromUtf8("Descrição"), db::FieldType::String, 40);
    descricao.setKind(db::FieldKind::Lookup);
    descricao.keyFields = QStringLiteral("EQUIPAMENTO");
    descricao.lookupDataset = &qryEquipamento;
    descricao.lookupKeyFields = QStringLiteral("Prefixo");
    descricao.lookupResultField = QString::fromUtf8("Descrição");
    qrySubconjuntoHis.setSql(QStringList{QStringLiteral("select * from SubconjHis"), QStringLiteral("where ID_Subconj=:ID_Subconj"),
                                         QStringLiteral("order by data desc")});
    qrySubconjuntoHis.setLockType(db::LockType::BatchOptimistic);
    qrySubconjuntoHis.setTag(0);
    qrySubconjuntoHis.beforePost.set([this](db::Dataset &d) {
        if (!TabelaEdicao.fieldByName(QStringLiteral("ID_SUBCONJ")).isNull())
            d.fieldByName(QStringLiteral("ID_SUBCONJ")).setValue(TabelaEdicao.fieldByName(QStringLiteral("ID_SUBCONJ")).value());
    });
    const auto alterado = [this](db::Dataset &) { HistoricoAlterado = true; };
    qrySubconjuntoHis.afterInsert.chain(alterado);
    qrySubconjuntoHis.afterEdit.chain(alterado);
    qrySubconjuntoHis.afterDelete.chain(alterado);
    AdicionarComponente(dtsSubconjuntoHis);
    AdicionarComponente(qrySubconjuntoHis);

    DataSetLocalizacao = std::make_unique<db::Dataset>(QStringLiteral("DataSetLocalizacao"));
    DataSetLocalizacao->setLockType(db::LockType::ReadOnly);
    if (ModuloDados)
        DataSetLocalizacao->setConnection(&ModuloDados->Empresa);
    DataSetLocalizacao->setSql(QString::fromUtf8(
        "select CODIGO as Código,ID_SUBCONJ as Id,Equipamento,Serie,MARCACUM as Acumulado,OBS as Observação,Compartimento,AcumuladoUnid as [Un.],"
        "LocalDeEstoque as Local,dbo.ObterStatusSubconj(ID_SUBCONJ) as Situação from SUBCONJSM"));

    auto *campos = new QFormLayout;
    edtId = new TDBChave(this);
    edtId->setObjectName(QStringLiteral("edtId"));
    edtId->setStyleSheet(QStringLiteral("color: red"));
    edtId->setMaximumWidth(100);
    edtId->DefinirDataSource(&dtsTabelaEdicao);
    // the lookup's key column
    edtId->SearchField = QStringLiteral("Id");
    campos->addRow(QStringLiteral("Identificador"), edtId);
    const auto edicao = [this](const char *nome, const char *campo) {
        return new TDBEdicao(this, QString::fromLatin1(nome), &dtsTabelaEdicao, QString::fromUtf8(campo));
    };
    const auto pesquisa = [this](const char *nome, const char *campo, db::Dataset &lista, const char *chave, QStringList colunas) {
        auto *c = new TDBEdicaoPesquisa(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->DefinirDataSource(&dtsTabelaEdicao);
        c->DefinirDataField(QString::fromUtf8(campo));
        c->LookupField = QString::fromUtf8(chave);
        c->Selected = colunas;
        c->CanBeBlank = true;
        c->DefinirLookupTable(&lista);
        return c;
    };
    const auto par = [this](TDBEdicao *codigo, TDBEdicaoPesquisa *combo) {
        codigo->setMaximumWidth(100);
        codigo->DefinirLinkCombo(combo);
        auto *l = new QHBoxLayout;
        l->addWidget(codigo);
        l->addWidget(combo, 1);
        return l;
    };
    edtCodigo = edicao("edtCodigo", "CODIGO");
    edtCodigo->setMaxLength(10);
    campos->addRow(QString::fromUtf8("Código"), edtCodigo);
    edtSerie = edicao("edtSerie", "SERIE");
    campos->addRow(QString::fromUtf8("Nº de série"), edtSerie);
    edtAcumulado = edicao("edtAcumulado", "MARCACUM");
    campos->addRow(QStringLiteral("Acumulado"), edtAcumulado);
    edtCompartimento = edicao("edtCompartimento", "COMPARTIMENTO");
    cbxCompartimento = pesquisa("cbxCompartimento", "COMPARTIMENTO", qryCompartimento, "CODIGO",
                                {QString::fromUtf8("DESCRICAO\t30\tDescrição"), QString::fromUtf8("CODIGO\t10\tCódigo")});
    campos->addRow(QStringLiteral("Compartimento"), par(edtCompartimento, cbxCompartimento));
    edtEquipamento = edicao("edtEquipamento", "EQUIPAMENTO");
    cbxEquipamento = pesquisa("cbxEquipamento", "EQUIPAMENTO", qryEquipamento, "Prefixo",
                              {QString::fromUtf8("Descrição\t40\tDescrição"), QStringLiteral("Prefixo\t10\tPrefixo")});
    campos->addRow(QStringLiteral("Equipamento"), par(edtEquipamento, cbxEquipamento));
    edtModelo = edicao("edtModelo", "MODELO");
    cbxModelo = pesquisa("cbxModelo", "MODELO", qryModelo, "CODIGO",
                         {QString::fromUtf8("DESCRICAO\t30\tDescrição"), QString::fromUtf8("CODIGO\t10\tCódigo")});
    lblModelo = new QLabel(QStringLiteral("<a href=\"modelo\">&amp;Modelo</a>"), this);
    lblModelo->setObjectName(QStringLiteral("lblModelo"));
    lblModelo->setBuddy(edtModelo);
    connect(lblModelo, &QLabel::linkActivated, this, Protegido(this, QStringLiteral("TEdicaoSubConjunto::lblModeloClick"), [this] { lblModeloClick(); }));
    campos->addRow(lblModelo, par(edtModelo, cbxModelo));
    edtUnidadedomedidor = new TwwDBComboBox(this);
    edtUnidadedomedidor->setObjectName(QStringLiteral("edtUnidadedomedidor"));
    edtUnidadedomedidor->setEditable(false);
    edtUnidadedomedidor->DefinirItens(kUnidades);
    edtUnidadedomedidor->DefinirDataSource(&dtsTabelaEdicao);
    edtUnidadedomedidor->DefinirDataField(QStringLiteral("AcumuladoUnid"));
    edtUnidadedomedidor->installEventFilter(this);
    campos->addRow(QStringLiteral("Unidade"), edtUnidadedomedidor);
    edtObs = edicao("edtObs", "OBS");
    campos->addRow(QString::fromUtf8("Observação"), edtObs);
    edtLocal = edicao("edtLocal", "LocalDeEstoque");
    cbxLocal = pesquisa("cbxLocal", "LocalDeEstoque", qryLocal, "local",
                        {QString::fromUtf8("descloc\t30\tDescrição"), QStringLiteral("local\t3\tLocal")});
    campos->addRow(QStringLiteral("Local"), par(edtLocal, cbxLocal));
    edtDurabilidade = edicao("edtDurabilidade", "ParametroDurabilidade");
    lblDurabilidade = new QLabel(QStringLiteral("Durabilidade"), this);
    lblDurabilidade->setObjectName(QStringLiteral("lblDurabilidade"));
    lblDurabilidade->setBuddy(edtDurabilidade);
    campos->addRow(lblDurabilidade, edtDurabilidade);
    edtServico = edicao("edtServico", "ServicoPreventivo");
    cbxServico = pesquisa("cbxServico", "ServicoPreventivo", qryTabSer, "CODIGO",
                          {QString::fromUtf8("DESCRICAO\t40\tDescrição"), QString::fromUtf8("CODIGO\t10\tCódigo")});
    campos->addRow(QString::fromUtf8("Serviço preventivo"), par(edtServico, cbxServico));
    AreaCliente()->addLayout(campos);

    pnlHistorico = new QWidget(this);
    pnlHistorico->setObjectName(QStringLiteral("pnlHistorico"));
    auto *h = new QVBoxLayout(pnlHistorico);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel(QString::fromUtf8("Histórico"), pnlHistorico));
    cbxOperacao = new TwwDBComboBox(pnlHistorico);
    cbxOperacao->setObjectName(QStringLiteral("cbxOperacao"));
    cbxOperacao->hide();
    cbxOperacao->setEditable(true);
    cbxOperacao->DefinirItens(kOperacoes);
    cbxOperacao->DefinirDataSource(&dtsSubconjuntoHis);
    cbxOperacao->DefinirDataField(QString::fromUtf8("Operação"));
    grdSubconjuntoHis = new TGradeEdicao(pnlHistorico);
    grdSubconjuntoHis->setObjectName(QStringLiteral("grdSubconjuntoHis"));
    grdSubconjuntoHis->setSelected({QStringLiteral("Data\t16\tData"), QString::fromUtf8("Operação\t10\tOperação"),
                                    QStringLiteral("EQUIPAMENTO\t10\tEquipamento"), QString::fromUtf8("Descrição\t25\tDescrição\tT"),
                                    QStringLiteral("Acumulado\t10\tAcumulado"), QStringLiteral("Medidor\t10\tMedidor"),
                                    QStringLiteral("ID_DOCPAGIT\t8\tCompra"), QStringLiteral("PEDIDO\t10\tPedido"), QStringLiteral("NF\t10\tNF"),
                                    QStringLiteral("OSE\t10\tOSE"), QStringLiteral("ID_DOCRECIT\t8\tVenda"), QStringLiteral("ID_ITOSINTERNA\t8\tOS"),
                                    QStringLiteral("ID_PEDIDOIT\t8\tPedido"), QString::fromUtf8("Histórico\t40\tHistórico")});
    grdSubconjuntoHis->setControlType({QString::fromUtf8("Operação;CustomEdit;cbxOperacao;F")});
    // the installation keeps either the documents' links or their numbers as text
    if (PersonalizacaoCliente12()) {
        for (const char *c : {"ID_DOCRECIT", "ID_DOCPAGIT", "ID_PEDIDOIT"})
            RemoverCampoSelecionadoGrade(*grdSubconjuntoHis, QString::fromLatin1(c));
    } else {
        for (const char *c : {"PEDIDO", "NF", "OSE"})
            RemoverCampoSelecionadoGrade(*grdSubconjuntoHis, QString::fromLatin1(c));
    }
    grdSubconjuntoHis->setDataSource(&dtsSubconjuntoHis);
    grdSubconjuntoHis->installEventFilter(this);
    h->addWidget(grdSubconjuntoHis, 1);
    AreaCliente()->addWidget(pnlHistorico, 1);
    resize(720, 560);

    TabelaEdicao.afterScroll.chain([this](db::Dataset &) { AtualizarDurabilidade(); });
    for (TDBEdicao *e : {edtCodigo, edtSerie, edtAcumulado, edtObs, edtDurabilidade, edtCompartimento, edtEquipamento, edtModelo, edtLocal, edtServico})
        e->Loaded();
    for (TDBEdicaoPesquisa *c : {cbxCompartimento, cbxEquipamento, cbxModelo, cbxLocal, cbxServico})
        c->Loaded();
    btnOK->hide();
    btnCancelar->hide();
}

void TEdicaoSubConjunto::DefinirModo(const QString &modo)
{
    modo_ = modo;
    if (modo == QString::fromUtf8("Edição")) {
        // the short window: no history grid, the history no detail of the record
        pnlHistorico->hide();
        qrySubconjuntoHis.setTag(9);
        qrySubconjuntoHis.setLockType(db::LockType::Optimistic);
        btnExcluir->hide();
        btnIncluir->move(btnExcluir->pos());
        setWindowFlags((windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)) | Qt::MSWindowsFixedSizeDialogHint);
        resize(width(), 195);
    } else {
        qrySubconjuntoHis.setMasterSource(&dtsTabelaEdicao);
    }
    if (ModuloDados)
        for (db::Dataset *d : {&qryEquipamento, &qryCompartimento, &qryModelo, &qryLocal, &qryTabSer})
            d->open();
    for (TDBEdicaoPesquisa *c : {cbxCompartimento, cbxEquipamento, cbxModelo, cbxLocal, cbxServico})
        if (ModuloDados)
            c->CarregarLista();
    TabelaEdicao.open();
    if (ModuloDados && modo_ != QString::fromUtf8("Edição"))
        qrySubconjuntoHis.open();
    Inicializar();
    AtualizarDurabilidade();
}

void TEdicaoSubConjunto::AtualizarDurabilidade()
{
    const db::Field *u = TabelaEdicao.isActive() ? TabelaEdicao.findField(QStringLiteral("AcumuladoUnid")) : nullptr;
    lblDurabilidade->setText(TextoDaDurabilidade(u ? u->asString() : QString()));
}

void TEdicaoSubConjunto::edtUnidadedomedidorExit()
{
    AtualizarDurabilidade();
}

void TEdicaoSubConjunto::lblModeloClick()
{
    static TEdicaoTabelaEmGrid *editor = nullptr;
    if (!editor)
        editor = new TEdicaoTabelaEmGrid(ui::mainWindow());
    editor->Encerrar();
    if (editor->Selecionar(QStringLiteral("MODELOSUBCONJSM"), edtModelo, QStringLiteral("Modelo: Edição"), QStringLiteral("CODIGO"))) {
        qryModelo.close();
        qryModelo.open();
        cbxModelo->CarregarLista();
    }
}

void TEdicaoSubConjunto::grdSubconjuntoHisEnter()
{
    // a change of the history is a change of the record
    if (TabelaEdicao.state() != db::DatasetState::Browse)
        return;
    const db::Field *id = TabelaEdicao.findField(QStringLiteral("ID_SUBCONJ"));
    if (TabelaEdicao.isEmpty() || !id || id->asInteger() <= 0)
        TabelaEdicao.append();
    else
        TabelaEdicao.edit();
}

bool TEdicaoSubConjunto::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == grdSubconjuntoHis && evento->type() == QEvent::FocusIn)
        ExecutarProtegido(this, QStringLiteral("TEdicaoSubConjunto::grdSubconjuntoHisEnter"), [this] { grdSubconjuntoHisEnter(); });
    else if (objeto == edtUnidadedomedidor && evento->type() == QEvent::FocusOut)
        ExecutarProtegido(this, QStringLiteral("TEdicaoSubConjunto::edtUnidadedomedidorExit"), [this] { edtUnidadedomedidorExit(); });
    return TEdicaoBase::eventFilter(objeto, evento);
}

void TEdicaoSubConjunto::AntesDeGravarRegistro()
{
    // the code names the subassembly everywhere, its marks too
    const QString codigo = TabelaEdicao.fieldByName(QStringLiteral("CODIGO")).asString().trimmed();
    if (codigo.isEmpty())
        throw EErro(QString::fromUtf8("É preciso informar o código do subconjunto."));
    if (ExisteOutroSubconjunto(*TabelaEdicao.connection(), codigo, TabelaEdicao.fieldByName(QStringLiteral("ID_SUBCONJ")).value()))
        throw EErro(QString::fromUtf8("Já existe um subconjunto com o código %1.").arg(codigo));
    TabelaEdicao.fieldByName(QStringLiteral("CODIGO")).setValue(codigo);
}

void TEdicaoSubConjunto::AposGravarRegistro()
{
    if (modo_ != QString::fromUtf8("Edição"))
        return;
    db::Connection &c = *TabelaEdicao.connection();
    const QVariant id = TabelaEdicao.fieldByName(QStringLiteral("ID_SUBCONJ")).value();
    if (id.isNull() || TemHistorico(c, id.toInt()))
        return;
    TEventoDoSubconjunto e;
    e.subconjunto = id.toInt();
    e.operacao = TabelaEdicao.fieldByName(QString::fromUtf8("Situação")).asString().trimmed();
    e.equipamento = TabelaEdicao.fieldByName(QStringLiteral("EQUIPAMENTO")).asString();
    e.historico = QString::fromUtf8("Inclusão manual");
    e.acumulado = TabelaEdicao.fieldByName(QStringLiteral("MARCACUM")).value();
    RegistrarEventoDoSubconjunto(c, e);
}

void AbrirEdicaoSubConjunto(const QString &modo, std::unique_ptr<TSolicitante> solicitante)
{
    auto *janela = new TEdicaoSubConjunto(ui::mainWindow(), std::move(solicitante));
    janela->DefinirModo(modo);
    MostrarForm(janela);
}
