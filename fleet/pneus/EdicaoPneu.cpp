#include "fleet/pneus/EdicaoPneu.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/erro/Protegido.h"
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

using namespace os_detalhe;

namespace {

QStringList Situacoes()
{
    QStringList s;
    for (const TSituacaoDePneu &x : SituacoesDePneu())
        s << QString::fromUtf8(x.situacao);
    return s;
}

QStringList Estados()
{
    QStringList e{QStringLiteral("Novo")};
    for (int i = 1; i <= 9; ++i)
        e << QString::number(i) + QString::fromUtf8("º recape");
    return e << QStringLiteral("Sucata");
}

}

TEdicaoPneu::TEdicaoPneu(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoPneu"));
    setWindowTitle(QString::fromUtf8("Pneu: Edição"));
    if (ModuloDados) {
        TabelaEdicao.setConnection(&ModuloDados->Empresa);
        for (db::Dataset *d : {&qryPneuHis, &qryProduto, &qryLocal, &qryEquipamento})
            d->setConnection(&ModuloDados->Empresa);
    }
    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from Pneu"), QStringLiteral("where Id_Pneu=:CHAVE")});
    qryProduto.setLockType(db::LockType::ReadOnly);
    qryProduto.setSql(QString::fromUtf8("select NumRef, Ident, Codref, MARCA, Dimensão, Construção, Modelo from ref where e_Pneu = 'S' order by Ident"));
    qryLocal.setLockType(db::LockType::ReadOnly);
    qryLocal.setSql(QStringLiteral("select DESCLOC, LOCAL from LOCAL where DESCLOC is not null order by DESCLOC"));
    qryEquipamento.setLockType(db::LockType::ReadOnly);
    qryEquipamento.setSql(QString::fromUtf8("select e.Prefixo, v.Descrição, v.Veículo from EQUIPSM e inner join Veículo v on e.Veículo=v.Veículo order by e.Prefixo"));
    for (db::Dataset *d : {&qryProduto, &qryLocal, &qryEquipamento})
        AdicionarComponente(*d);

    qryPneuHis.setSql(QStringList{QStringLiteral("select * from PneuHis"), QStringLiteral("where ID_Pneu=:ID_Pneu"), QStringLiteral("order by Data desc")});
    qryPneuHis.setLockType(db::LockType::BatchOptimistic);
    qryPneuHis.setTag(0);
    qryPneuHis.beforePost.set([this](db::Dataset &d) {
        if (!TabelaEdicao.fieldByName(QStringLiteral("ID_Pneu")).isNull())
            d.fieldByName(QStringLiteral("ID_Pneu")).setValue(TabelaEdicao.fieldByName(QStringLiteral("ID_Pneu")).value());
        // a scrapped tyre's life is "Sucata"
        if (d.fieldByName(QString::fromUtf8("Operação")).asString() == u"Sucata")
            d.fieldByName(QStringLiteral("Estado")).setValue(QStringLiteral("Sucata"));
    });
    AdicionarComponente(dtsPneuHis);
    AdicionarComponente(qryPneuHis);

    DataSetLocalizacao = std::make_unique<db::Dataset>(QStringLiteral("DataSetLocalizacao"));
    DataSetLocalizacao->setLockType(db::LockType::ReadOnly);
    if (ModuloDados)
        DataSetLocalizacao->setConnection(&ModuloDados->Empresa);
    DataSetLocalizacao->setSql(QString::fromUtf8("select ID_Pneu as Número,Código,Marca,Modelo,Desenho,Borracha,Estado,Veículo,Posição,Eixo from Pneu"));

    auto *campos = new QFormLayout;
    edtId_Pneu = new TDBChave(this);
    edtId_Pneu->setObjectName(QStringLiteral("edtId_Pneu"));
    edtId_Pneu->setStyleSheet(QStringLiteral("color: red"));
    edtId_Pneu->setMaximumWidth(100);
    edtId_Pneu->DefinirDataSource(&dtsTabelaEdicao);
    edtId_Pneu->SearchField = QString::fromUtf8("Número");
    campos->addRow(QStringLiteral("Id"), edtId_Pneu);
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
    const auto par = [](TDBEdicao *codigo, TDBEdicaoPesquisa *combo) {
        codigo->setMaximumWidth(100);
        codigo->DefinirLinkCombo(combo);
        auto *l = new QHBoxLayout;
        l->addWidget(codigo);
        l->addWidget(combo, 1);
        return l;
    };
    const auto lista = [this](const char *nome, const char *campo, const QStringList &itens) {
        auto *c = new TwwDBComboBox(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->setEditable(true);
        c->DefinirItens(itens);
        c->DefinirDataSource(&dtsTabelaEdicao);
        c->DefinirDataField(QString::fromUtf8(campo));
        return c;
    };
    edtCodigo = edicao("edtCodigo", "Código");
    edtCodigo->setMaxLength(6);
    campos->addRow(QString::fromUtf8("Código"), edtCodigo);
    edtProduto = edicao("edtProduto", "NUMREF");
    cbxProduto = pesquisa("cbxProduto", "NUMREF", qryProduto, "NumRef",
                          {QStringLiteral("Ident\t30\tProduto"), QStringLiteral("Codref\t10\tCódigo"), QStringLiteral("NumRef\t8\tNº"),
                           QStringLiteral("MARCA\t15\tMarca"), QString::fromUtf8("Dimensão\t12\tDimensão"),
                           QString::fromUtf8("Construção\t12\tConstrução"), QStringLiteral("Modelo\t12\tModelo")});
    campos->addRow(QStringLiteral("Produto"), par(edtProduto, cbxProduto));
    edtLocal = edicao("edtLocal", "LocalDeEstoque");
    cbxLocal = pesquisa("cbxLocal", "LocalDeEstoque", qryLocal, "LOCAL",
                        {QString::fromUtf8("DESCLOC\t30\tDescrição"), QStringLiteral("LOCAL\t3\tLocal")});
    campos->addRow(QStringLiteral("Local"), par(edtLocal, cbxLocal));
    cbxSituacao = lista("cbxSituacao", "Situação", Situacoes());
    campos->addRow(QString::fromUtf8("Situação"), cbxSituacao);
    edtSerie = edicao("edtSerie", "Série");
    campos->addRow(QString::fromUtf8("Nº de série"), edtSerie);
    edtSulco = edicao("edtSulco", "Sulco");
    campos->addRow(QStringLiteral("Sulco"), edtSulco);
    edtAcumuladoUnid = lista("edtAcumuladoUnid", "AcumuladoUnid", {QStringLiteral("K"), QStringLiteral("H"), QStringLiteral("D")});
    campos->addRow(QStringLiteral("Unid. do acumulado"), edtAcumuladoUnid);
    edtAcumulado = edicao("edtAcumulado", "Acumulado");
    campos->addRow(QStringLiteral("Acumulado"), edtAcumulado);
    edtVeiculo = edicao("edtVeiculo", "Veículo");
    cbxEquipamento = pesquisa("cbxEquipamento", "Veículo", qryEquipamento, "Veículo",
                              {QStringLiteral("Prefixo\t10\tPrefixo"), QString::fromUtf8("Descrição\t30\tDescrição")});
    campos->addRow(QString::fromUtf8("Veículo"), par(edtVeiculo, cbxEquipamento));
    edtPosicao = edicao("edtPosicao", "Posição");
    edtPosicao->setMaxLength(5);
    campos->addRow(QString::fromUtf8("Posição"), edtPosicao);
    edtEixo = edicao("edtEixo", "Eixo");
    edtEixo->setMaxLength(2);
    campos->addRow(QStringLiteral("Eixo"), edtEixo);
    cbxEstado = lista("cbxEstado", "Estado", Estados());
    campos->addRow(QStringLiteral("Estado"), cbxEstado);
    edtValor = edicao("edtValor", "Valor");
    campos->addRow(QStringLiteral("Valor"), edtValor);
    edtOBS = edicao("edtOBS", "OBS");
    campos->addRow(QString::fromUtf8("Observações"), edtOBS);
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
    cbxOperacao->DefinirItens(Situacoes());
    cbxOperacao->DefinirDataSource(&dtsPneuHis);
    cbxOperacao->DefinirDataField(QString::fromUtf8("Operação"));
    grdPneuHis = new TGradeEdicao(pnlHistorico);
    grdPneuHis->setObjectName(QStringLiteral("grdPneuHis"));
    grdPneuHis->setSelected({QStringLiteral("Data\t16\tData"), QString::fromUtf8("Operação\t10\tOperação"), QStringLiteral("Estado\t10\tEstado"),
                             QString::fromUtf8("Veículo\t6\tVeículo"), QStringLiteral("Medidor\t10\tMedidor"), QString::fromUtf8("Posição\t5\tPosição"),
                             QStringLiteral("Eixo\t2\tEixo"), QStringLiteral("Acumulado\t10\tAcumulado"), QStringLiteral("Pedido\t10\tPedido"),
                             QStringLiteral("OSe\t10\tOSe"), QStringLiteral("NF\t10\tNF"), QString::fromUtf8("Histórico\t30\tObs"),
                             QStringLiteral("Borracha\t10\tBorracha"), QStringLiteral("Desenho\t10\tDesenho"), QStringLiteral("Sulco\t6\tSulco"),
                             QStringLiteral("ID_DOCPAGIT\t8\tCompra"), QStringLiteral("ID_PEDIDOIT\t8\tPedido"), QStringLiteral("ID_DOCRECIT\t8\tVenda"),
                             QStringLiteral("ID_Troca\t8\tTroca")});
    grdPneuHis->setControlType({QString::fromUtf8("Operação;CustomEdit;cbxOperacao;F")});
    // the installation keeps either the documents' links or their numbers as text
    if (PersonalizacaoCliente12()) {
        for (const char *c : {"ID_DOCRECIT", "ID_DOCPAGIT", "ID_PEDIDOIT", "ID_Troca", "Borracha", "Desenho", "Sulco"})
            RemoverCampoSelecionadoGrade(*grdPneuHis, QString::fromLatin1(c));
    } else {
        for (const char *c : {"Pedido", "NF", "OSe"})
            RemoverCampoSelecionadoGrade(*grdPneuHis, QString::fromLatin1(c));
    }
    grdPneuHis->setDataSource(&dtsPneuHis);
    grdPneuHis->installEventFilter(this);
    h->addWidget(grdPneuHis, 1);
    AreaCliente()->addWidget(pnlHistorico, 1);
    resize(720, 600);
    for (TDBEdicao *e : {edtCodigo, edtProduto, edtLocal, edtSerie, edtSulco, edtAcumulado, edtVeiculo, edtPosicao, edtEixo, edtValor, edtOBS})
        e->Loaded();
    for (TDBEdicaoPesquisa *c : {cbxProduto, cbxLocal, cbxEquipamento})
        c->Loaded();
    btnOK->hide();
    btnCancelar->hide();
}

void TEdicaoPneu::ConfigurarModo(const QString &modo)
{
    modo_ = modo == QString::fromUtf8("Edição") ? modo : QString::fromUtf8("Manutenção");
    if (modo_ == QString::fromUtf8("Edição")) {
        // the short window: no history grid, the history no detail of the tyre
        pnlHistorico->hide();
        qryPneuHis.setTag(-1);
        qryPneuHis.setLockType(db::LockType::Optimistic);
        btnExcluir->hide();
        btnIncluir->move(btnExcluir->pos());
        setWindowFlags((windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)) | Qt::MSWindowsFixedSizeDialogHint);
    } else {
        setWindowTitle(QString::fromUtf8("Pneu: Manutenção"));
        setMinimumHeight(320);
        qryPneuHis.setMasterSource(&dtsTabelaEdicao);
    }
    if (ModuloDados) {
        for (db::Dataset *d : {&qryProduto, &qryLocal, &qryEquipamento})
            d->open();
        for (TDBEdicaoPesquisa *c : {cbxProduto, cbxLocal, cbxEquipamento})
            c->CarregarLista();
    }
    TabelaEdicao.open();
    if (ModuloDados && modo_ != QString::fromUtf8("Edição"))
        qryPneuHis.open();
    Inicializar();
}

void TEdicaoPneu::grdPneuHisEnter()
{
    // a change of the history is a change of the tyre
    if (TabelaEdicao.state() != db::DatasetState::Browse)
        return;
    const db::Field *id = TabelaEdicao.findField(QStringLiteral("ID_Pneu"));
    if (TabelaEdicao.isEmpty() || !id || id->asInteger() <= 0)
        TabelaEdicao.append();
    else
        TabelaEdicao.edit();
}

bool TEdicaoPneu::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == grdPneuHis && evento->type() == QEvent::FocusIn)
        ExecutarProtegido(this, QStringLiteral("TEdicaoPneu::grdPneuHisEnter"), [this] { grdPneuHisEnter(); });
    return TEdicaoBase::eventFilter(objeto, evento);
}

void TEdicaoPneu::AntesDeGravarRegistro()
{
    // the code keys the tyre's running at a date and its lookups
    const QString codigo = TabelaEdicao.fieldByName(QString::fromUtf8("Código")).asString().trimmed();
    if (codigo.isEmpty())
        throw EErro(QString::fromUtf8("É preciso informar o código do pneu."));
    const QVariant id = TabelaEdicao.fieldByName(QStringLiteral("ID_Pneu")).value();
    if (Valor(*TabelaEdicao.connection(),
              QString::fromUtf8("select count(*) from PNEU where Código = :C and ID_Pneu <> :I and coalesce(Situação, '') not in ('Sucata', 'Baixado')"),
              {{"C", codigo}, {"I", id.isNull() ? QVariant(0) : id}})
            .toInt()
        > 0)
        throw EErro(QString::fromUtf8("Já existe um pneu com o código %1.").arg(codigo));
    TabelaEdicao.fieldByName(QString::fromUtf8("Código")).setValue(codigo);
}

void TEdicaoPneu::AposGravarRegistro()
{
    if (modo_ != QString::fromUtf8("Edição"))
        return;
    db::Connection &c = *TabelaEdicao.connection();
    const QVariant id = TabelaEdicao.fieldByName(QStringLiteral("ID_Pneu")).value();
    if (id.isNull() || Valor(c, QStringLiteral("select count(*) from PneuHis where ID_Pneu = :I"), {{"I", id}}).toInt() > 0)
        return;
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

void AbrirEdicaoPneu(const QString &modo, std::unique_ptr<TSolicitante> solicitante)
{
    auto *janela = new TEdicaoPneu(ui::mainWindow(), std::move(solicitante));
    janela->ConfigurarModo(modo);
    MostrarForm(janela);
}
