#include "sales/EdicaoOrdemServico.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/DBChave.h"
#include "Repositorio/forms/DBEdicao.h"
#include "Repositorio/forms/DBMemo.h"
#include "Repositorio/forms/GradeEdicao.h"
#include "Repositorio/forms/Protegido.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/ModoDoPedido.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>

#include <cmath>

namespace {

QVariant LerValorDaOrdemServico(const QString &sql, const QVariantList &valores, db::Connection *conexao = nullptr)
{
    db::Dataset d(QStringLiteral("qryLeitura"));
    d.setConnection(conexao ? conexao : &ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    for (int i = 0; i < valores.size() && i < d.params().count(); ++i)
        d.params()[i].setValue(valores[i]);
    d.open();
    return d.isEmpty() ? QVariant() : d.field(0).value();
}

double ValorDoItemDaOrdem(const db::Dataset &itens)
{
    const db::Field *q = itens.findField(QStringLiteral("Quantidade"));
    const db::Field *v = itens.findField(QStringLiteral("Valor"));
    return q && v ? q->asFloat() * v->asFloat() : 0;
}

}

namespace sales {

double HorasDaExecucao(const QDateTime &inicio, const QDateTime &fim)
{
    if (!inicio.isValid() || !fim.isValid())
        return 0;
    return double(inicio.secsTo(fim) / 60) / 60.0;
}

}

TEdicaoOrdemServico::TEdicaoOrdemServico(QWidget *dono, int modo, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante)), modo_(modo)
{
    setObjectName(QStringLiteral("EdicaoOrdemServico"));
    setWindowTitle(QString::fromUtf8("Ordem de serviço: Edição"));
    if (ModuloDados)
        TabelaEdicao.setConnection(&ModuloDados->Empresa);
    DiasDeGarantia = LerValorDaOrdemServico(QStringLiteral("select Garantia from PARAMPI"), {}, &ModuloDados->EmpresaAdm).toInt();

    qryItens.setTag(0);
    qryItens.setLockType(db::LockType::BatchOptimistic);
    qryItens.setConnection(&ModuloDados->Empresa);
    qryItens.setSql(QStringLiteral("select * from OrdemServicoit where NumOS=:NUMOS order by ID"));
    qryItens.beforeOpen.set([this](db::Dataset &x) { DoBeforeOpen(x); });
    qryItens.afterOpen.set([this](db::Dataset &x) {
        DoAfterOpen(x);
        // the save fills the link from the header
        if (db::Field *f = x.findField(QStringLiteral("NumOS")))
            f->setRequired(false);
        // neither shown nor set here
        if (db::Field *f = x.findField(QStringLiteral("Ambiente")))
            f->setVisible(false);
        TotalDosItens = 0;
        const db::Bookmark b = x.bookmark();
        for (x.first(); !x.eof(); x.next())
            TotalDosItens += std::trunc(ValorDoItemDaOrdem(x) * 100 + 1e-7) / 100;
        x.gotoBookmark(b);
        if (agregadosLigados_)
            ReabilitarAgregados(false);
        MostrarTotal();
    });
    qryItens.setMasterSource(&dtsTabelaEdicao);
    AdicionarComponente(dtsItens);
    AdicionarComponente(qryItens);
    qryItens.beforeEdit.chain([this](db::Dataset &) { AntesDeAlterarItem(); });
    qryItens.afterInsert.chain([this](db::Dataset &) { valorAntes_ = 0; });
    qryItens.afterCancel.chain([this](db::Dataset &) {
        // a cancelled edit takes its difference back
        if (!agregadosLigados_)
            return;
        TotalDosItens = 0;
        const db::Bookmark b = qryItens.bookmark();
        for (qryItens.first(); !qryItens.eof(); qryItens.next())
            TotalDosItens += ValorDoItemDaOrdem(qryItens);
        qryItens.gotoBookmark(b);
        MostrarTotal();
    });
    qryItens.afterPost.chain([this](db::Dataset &) { ItemGravado(); });

    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from OrdemServico"), QStringLiteral("where NumOS=:CHAVE")});
    TabelaEdicao.afterOpen.chain([this](db::Dataset &d) {
        clienteCarregado_ = d.isEmpty() ? QVariant() : d.fieldByName(QStringLiteral("Cliente")).value();
        if (db::Field *f = d.findField(QStringLiteral("Cliente")))
            f->onChange.set([this](db::Field &) { ClienteAlterado(); });
        // a loaded order is out of the warranty state: it shows its items' quote
        GarantiaPermitida = false;
    });
    TabelaEdicao.afterPost.chain([this](db::Dataset &d) { clienteCarregado_ = d.fieldByName(QStringLiteral("Cliente")).value(); });

    ConstruirTela();
    CarregarControlesDados(this);
    TabelaEdicao.open();
    qryItens.open();
    if (modo_ == 1) {
        pgcOrdem->removeTab(pgcOrdem->indexOf(tbsManutencao));
        tbsManutencao->hide();
        btnExcluir->hide();
    }
    ReabilitarAgregados(true);
    Inicializar();
}

TEdicaoOrdemServico::~TEdicaoOrdemServico() = default;

void TEdicaoOrdemServico::ConstruirTela()
{
    pgcOrdem = new QTabWidget(this);
    pgcOrdem->setObjectName(QStringLiteral("pgcOrdem"));
    AreaCliente()->addWidget(pgcOrdem, 1);
    db::DataSource *cab = &dtsTabelaEdicao;
    auto edicao = [this, cab](TDBEdicao *&e, const char *nome, const QString &campo) {
        e = new TDBEdicao(this, QString::fromLatin1(nome), cab, campo);
        return e;
    };
    auto pagina = [this](QWidget *&p, const char *nome, const QString &titulo) {
        p = new QWidget(pgcOrdem);
        p->setObjectName(QString::fromLatin1(nome));
        pgcOrdem->addTab(p, titulo);
        return new QGridLayout(p);
    };
    auto rotulo = [this](QGridLayout *g, const QString &texto, int linha, int coluna) {
        auto *l = new QLabel(texto, this);
        g->addWidget(l, linha, coluna);
        return l;
    };

    QGridLayout *p = pagina(tbsPrincipal, "tbsPrincipal", QStringLiteral("Principal"));
    rotulo(p, QString::fromUtf8("Número"), 0, 0);
    edtNUMOS = new TDBChave(this);
    edtNUMOS->setObjectName(QStringLiteral("edtNUMOS"));
    edtNUMOS->DefinirDataSource(cab);
    edtNUMOS->SearchField = QStringLiteral("NumOS");
    edtNUMOS->ModoNumeracao = TModoNumeracao::mnAutoOpc;
    p->addWidget(edtNUMOS, 0, 1);
    rotulo(p, QStringLiteral("Data"), 0, 2);
    p->addWidget(edicao(edtData, "edtData", QStringLiteral("Data")), 0, 3);
    rotulo(p, QStringLiteral("Cliente"), 1, 0);
    p->addWidget(edicao(edtCliente, "edtCliente", QStringLiteral("Cliente")), 1, 1);
    rotulo(p, QString::fromUtf8("Responsável"), 1, 2);
    p->addWidget(edicao(edtResponsavel, "edtResponsavel", QStringLiteral("Responsavel")), 1, 3);
    rotulo(p, QStringLiteral("Contato"), 2, 0);
    p->addWidget(edicao(edtContato, "edtContato", QStringLiteral("Contato")), 2, 1);
    rotulo(p, QStringLiteral("Vendedor"), 2, 2);
    p->addWidget(edicao(edtVendedor, "edtVendedor", QStringLiteral("Vendedor")), 2, 3);
    rotulo(p, QStringLiteral("Local"), 3, 0);
    p->addWidget(edicao(edtLocal, "edtLocal", QStringLiteral("Local")), 3, 1);
    rotulo(p, QString::fromUtf8("Operação"), 3, 2);
    p->addWidget(edicao(edtOperacao, "edtOperacao", QString::fromUtf8("Operação")), 3, 3);
    rotulo(p, QString::fromUtf8("Orçamento de origem"), 4, 0);
    edtOrcamentoOrigem = new QLineEdit(this);
    edtOrcamentoOrigem->setObjectName(QStringLiteral("edtOrcamentoOrigem"));
    p->addWidget(edtOrcamentoOrigem, 4, 1);
    rotulo(p, QStringLiteral("Iniciada em"), 5, 0);
    p->addWidget(edicao(edtDataHoraInicial, "edtDataHoraInicial", QStringLiteral("DataHoraInicial")), 5, 1);
    lblEncerradaEm = new QLabel(QStringLiteral("<a href=\"#\">Encerrada em</a>"), this);
    lblEncerradaEm->setObjectName(QStringLiteral("lblEncerradaEm"));
    lblEncerradaEm->setToolTip(QString::fromUtf8("Calcular quantidade de serviço realizada"));
    p->addWidget(lblEncerradaEm, 5, 2);
    p->addWidget(edicao(edtDataHoraFinal, "edtDataHoraFinal", QStringLiteral("DataHoraFinal")), 5, 3);
    rotulo(p, QString::fromUtf8("Observações"), 6, 0);
    memObservacoes = new TDBMemo(this);
    memObservacoes->setObjectName(QStringLiteral("memObservacoes"));
    memObservacoes->DefinirDataSource(cab);
    memObservacoes->DefinirDataField(QString::fromUtf8("Observações"));
    memObservacoes->setMaximumHeight(70);
    p->addWidget(memObservacoes, 6, 1, 1, 3);
    grdItens = new TGradeEdicao(this);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->setUseDatasetFields(false);
    grdItens->setSelected({QStringLiteral("Numref\t9\tServiço"), QStringLiteral("Complemento\t30\tComplemento"),
                           QStringLiteral("Quantidade\t10\tQuantidade"), QStringLiteral("Valor\t10\tValor")});
    grdItens->setDataSource(&dtsItens);
    grdItens->setShowFooter(true);
    p->addWidget(grdItens, 7, 0, 1, 4);
    p->setRowStretch(7, 1);

    QGridLayout *c = pagina(tbsComplemento, "tbsComplemento", QStringLiteral("Complemento"));
    chkEmGarantia = new QCheckBox(QString::fromUtf8("Ordem de Serviço em Garantia"), this);
    chkEmGarantia->setObjectName(QStringLiteral("chkEmGarantia"));
    chkReposicao = new QCheckBox(QString::fromUtf8("Haverá reposição"), this);
    chkReposicao->setObjectName(QStringLiteral("chkReposicao"));
    c->addWidget(chkEmGarantia, 0, 0, 1, 2);
    c->addWidget(chkReposicao, 1, 0, 1, 2);
    rotulo(c, QStringLiteral("Coleta"), 2, 0);
    c->addWidget(edicao(edtColeta, "edtColeta", QStringLiteral("Coleta")), 2, 1);
    int linha = 3;
    TDBEdicao *e = nullptr;
    for (const auto &[campo, titulo] : {std::pair{"EnderecoExecucao", "Endereço"}, std::pair{"NumeroExecucao", "Número"},
                                        std::pair{"ComplementoExecucao", "Complemento"}, std::pair{"BairroExecucao", "Bairro"},
                                        std::pair{"CidadeExecucao", "Cidade"}, std::pair{"EstadoExecucao", "UF"},
                                        std::pair{"CEPExecucao", "CEP"}, std::pair{"TelefoneExecucao", "Telefone"}}) {
        rotulo(c, QString::fromUtf8(titulo), linha, 0);
        c->addWidget(edicao(e, (QByteArray("edt") + campo).constData(), QString::fromUtf8(campo)), linha++, 1);
    }
    c->setRowStretch(linha, 1);

    QGridLayout *m = pagina(tbsManutencao, "tbsManutencao", QString::fromUtf8("Manutenção"));
    rotulo(m, QString::fromUtf8("Situação"), 0, 0);
    m->addWidget(edicao(edtSituacao, "edtSituacao", QString::fromUtf8("Situação")), 0, 1);
    rotulo(m, QStringLiteral("Motivo do cancelamento"), 1, 0);
    m->addWidget(edicao(edtMotivo, "edtMotivo", QStringLiteral("Motivo")), 1, 1);
    m->setRowStretch(2, 1);
    resize(760, 560);

    const auto protegido = [this](const char *nome, auto f) {
        return Protegido(this, QStringLiteral("TEdicaoOrdemServico::") + QString::fromLatin1(nome), f);
    };
    connect(lblEncerradaEm, &QLabel::linkActivated, this, protegido("lblEncerradaEmClick", [this] { lblEncerradaEmClick(); }));
    connect(chkEmGarantia, &QCheckBox::clicked, this, protegido("chkEmGarantiaClick", [this] { chkEmGarantiaClick(); }));
    connect(chkReposicao, &QCheckBox::clicked, this, protegido("chkReposicaoClick", [this] {
                if (!TabelaEdicao.isEditing())
                    TabelaEdicao.edit();
                TabelaEdicao.fieldByName(QStringLiteral("Reposicao")).setValue(chkReposicao->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
            }));
    connect(edtOrcamentoOrigem, &QLineEdit::editingFinished, this, protegido("edtOrcamentoOrigemExit", [this] { edtOrcamentoOrigemExit(); }));
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *agora) {
        if (agora == edtOrcamentoOrigem)
            edtOrcamentoOrigemEnter();
    });
}

QString TEdicaoOrdemServico::TextoDoRodape() const
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(TotalDosItens, 'f', 2);
}

void TEdicaoOrdemServico::MostrarTotal()
{
    if (grdItens && grdItens->showFooter())
        grdItens->setFooterText(3, TextoDoRodape());
}

void TEdicaoOrdemServico::AntesDeAlterarItem()
{
    valorAntes_ = ValorDoItemDaOrdem(qryItens);
}

void TEdicaoOrdemServico::DepoisDeAlterarItem()
{
    const double depois = ValorDoItemDaOrdem(qryItens);
    if (std::abs(depois - valorAntes_) > 0.0000004) {
        TotalDosItens += depois - valorAntes_;
        MostrarTotal();
    }
    valorAntes_ = depois;
}

void TEdicaoOrdemServico::ReabilitarAgregados(bool)
{
    agregadosLigados_ = true;
    if (!qryItens.isActive())
        return;
    for (const char *campo : {"Quantidade", "Valor"})
        if (db::Field *f = qryItens.findField(QString::fromLatin1(campo)))
            f->onChange.set([this](db::Field &) {
                if (agregadosLigados_)
                    DepoisDeAlterarItem();
            });
    if (db::Field *f = qryItens.findField(QStringLiteral("Numref")))
        f->onValidate.set([this](db::Field &servico) {
            // the service's own value when the item has none
            if (!agregadosLigados_ || IgnorarAlteracoes || !qryItens.fieldByName(QStringLiteral("Valor")).isNull())
                return;
            const QVariant v = LerValorDaOrdemServico(QStringLiteral("select Valorserv from REF where NUMREF = :N"), {servico.value()});
            if (!v.isNull())
                qryItens.fieldByName(QStringLiteral("Valor")).setValue(v);
        });
    qryItens.beforeDelete.set([this](db::Dataset &d) { valorExcluido_ = agregadosLigados_ ? ValorDoItemDaOrdem(d) : 0; });
    qryItens.afterDelete.set([this](db::Dataset &) {
        if (!agregadosLigados_)
            return;
        TotalDosItens -= valorExcluido_;
        valorExcluido_ = 0;
        MostrarTotal();
    });
}

void TEdicaoOrdemServico::DesabilitarAgregados()
{
    // the save's own deletions leave the total alone
    agregadosLigados_ = false;
    qryItens.beforeDelete.clear();
    qryItens.afterDelete.clear();
}

void TEdicaoOrdemServico::AbrirNovoregistro()
{
    TEdicaoBase::AbrirNovoregistro();
    if (TabelaEdicao.state() == db::DatasetState::Insert) {
        db::Dataset locais(QStringLiteral("qryLocais"));
        locais.setConnection(&ModuloDados->Empresa);
        locais.setLockType(db::LockType::ReadOnly);
        locais.setSql(QStringLiteral("select LOCAL from LOCAL"));
        locais.open();
        if (locais.recordCount() == 1) {
            TValorTemporario ignorando(IgnorarAlteracoes, true);
            TabelaEdicao.fieldByName(QStringLiteral("Local")).setValue(locais.field(0).value());
            edtLocal->setFocusPolicy(Qt::ClickFocus);
        }
    }
    GarantiaPermitida = true;
    edtOrcamentoOrigem->clear();
    TotalDosItens = 0;
    MostrarTotal();
    AtualizarControles();
}

void TEdicaoOrdemServico::AtualizarControles()
{
    TEdicaoBase::AtualizarControles();
    if (!chkEmGarantia || !TabelaEdicao.isActive())
        return;
    const bool garantia = !TabelaEdicao.isEmpty() && TabelaEdicao.fieldByName(QStringLiteral("EmGarantia")).asString() == u"S";
    const bool reposicao = !TabelaEdicao.isEmpty() && TabelaEdicao.fieldByName(QStringLiteral("Reposicao")).asString() == u"S";
    chkEmGarantia->setChecked(garantia);
    chkReposicao->setChecked(reposicao);
    // once the warranty state ended the boxes keep their marks, disabled
    chkEmGarantia->setEnabled(GarantiaPermitida);
    chkReposicao->setEnabled(GarantiaPermitida && garantia);
}

void TEdicaoOrdemServico::chkEmGarantiaClick()
{
    if (!TabelaEdicao.isEditing())
        TabelaEdicao.edit();
    const bool garantia = chkEmGarantia->isChecked();
    TabelaEdicao.fieldByName(QStringLiteral("EmGarantia")).setValue(garantia ? QStringLiteral("S") : QStringLiteral("N"));
    if (!garantia)
        TabelaEdicao.fieldByName(QStringLiteral("Reposicao")).setValue(QStringLiteral("N"));
    chkReposicao->setEnabled(garantia);
    if (!garantia)
        chkReposicao->setChecked(false);
}

void TEdicaoOrdemServico::lblEncerradaEmClick()
{
    TAmpulheta ampulheta;
    const double horas = sales::HorasDaExecucao(TabelaEdicao.fieldByName(QStringLiteral("DataHoraInicial")).asDateTime(),
                                                TabelaEdicao.fieldByName(QStringLiteral("DataHoraFinal")).asDateTime());
    const db::Bookmark b = qryItens.bookmark();
    for (qryItens.first(); !qryItens.eof(); qryItens.next()) {
        qryItens.edit();
        qryItens.fieldByName(QStringLiteral("Quantidade")).setValue(horas);
        qryItens.post();
    }
    qryItens.gotoBookmark(b);
}

void TEdicaoOrdemServico::ItemGravado()
{
    if (!agregadosLigados_)
        return;
    db::Field &item = qryItens.fieldByName(QStringLiteral("idOrcamentoIt"));
    if (!edtOrcamentoOrigem->text().trimmed().isEmpty() || item.isNull())
        return;
    db::Dataset orc(QStringLiteral("qryOrcamentoDoItem"));
    orc.setConnection(&ModuloDados->Empresa);
    orc.setLockType(db::LockType::ReadOnly);
    orc.setSql(QStringLiteral("select o.numorc, o.dataemi, o.Local, o.Cliente, o.EndEnt, o.NumEnt, o.CompEnt, o.BairroEnt, o.CEPEnt, "
                              "o.CidadeEnt, o.EstadoEnt from Orçamento o inner join Orçamentoit i on i.NUMORC = o.NUMORC where i.Id_item = :ID"));
    orc.paramByName(QStringLiteral("ID")).setValue(item.value());
    orc.open();
    if (orc.isEmpty())
        return;
    if (!TabelaEdicao.isEditing())
        TabelaEdicao.edit();
    if (TabelaEdicao.fieldByName(QStringLiteral("Local")).asString().isEmpty())
        TabelaEdicao.fieldByName(QStringLiteral("Local")).setValue(orc.fieldByName(QStringLiteral("Local")).value());
    if (TabelaEdicao.fieldByName(QStringLiteral("Cliente")).isNull()) {
        TValorTemporario ignorando(restaurandoCliente_, true);
        TabelaEdicao.fieldByName(QStringLiteral("Cliente")).setValue(orc.fieldByName(QStringLiteral("Cliente")).value());
        for (const auto &[destino, origem] : {std::pair{"EnderecoExecucao", "EndEnt"}, std::pair{"NumeroExecucao", "NumEnt"},
                                              std::pair{"ComplementoExecucao", "CompEnt"}, std::pair{"BairroExecucao", "BairroEnt"},
                                              std::pair{"CidadeExecucao", "CidadeEnt"}, std::pair{"EstadoExecucao", "EstadoEnt"},
                                              std::pair{"CEPExecucao", "CEPEnt"}})
            TabelaEdicao.fieldByName(QString::fromLatin1(destino)).setValue(orc.fieldByName(QString::fromLatin1(origem)).value());
    }
    edtOrcamentoOrigem->setText(orc.fieldByName(QStringLiteral("numorc")).asString());
    const QDateTime data = TabelaEdicao.fieldByName(QStringLiteral("Data")).asDateTime();
    const QDateTime emissao = orc.fieldByName(QStringLiteral("dataemi")).asDateTime();
    if (GarantiaPermitida && data.isValid() && emissao.isValid() && data > emissao.addDays(DiasDeGarantia))
        GarantiaPermitida = false;
    AtualizarControles();
}

void TEdicaoOrdemServico::edtOrcamentoOrigemEnter()
{
    orcamentoAoEntrar_ = edtOrcamentoOrigem->text().trimmed().toInt();
}

void TEdicaoOrdemServico::ExcluirItens()
{
    while (!qryItens.isEmpty()) {
        qryItens.first();
        qryItens.remove();
    }
}

void TEdicaoOrdemServico::IncluirItensDoOrcamento(int numorc)
{
    db::Dataset itens(QStringLiteral("qryItensDoOrcamento"));
    itens.setConnection(&ModuloDados->Empresa);
    itens.setLockType(db::LockType::ReadOnly);
    itens.setSql(QStringLiteral("select distinct Id_item from Orçamentoit where NUMORC = :NUMORC order by Id_item"));
    itens.paramByName(QStringLiteral("NUMORC")).setValue(numorc);
    itens.open();
    for (; !itens.eof(); itens.next()) {
        qryItens.append();
        qryItens.fieldByName(QStringLiteral("idOrcamentoIt")).setValue(itens.field(0).value());
        qryItens.post();
    }
}

void TEdicaoOrdemServico::edtOrcamentoOrigemExit()
{
    const int n = edtOrcamentoOrigem->text().trimmed().toInt();
    if (n <= 0)
        return;
    const db::Field &cliente = TabelaEdicao.fieldByName(QStringLiteral("Cliente"));
    const bool doCliente = !cliente.isNull()
                           && LerValorDaOrdemServico(QStringLiteral("select count(*) from Orçamento where NUMORC = :N and CLIENTE = :C"),
                                                     {n, cliente.value()})
                                      .toInt()
                                  > 0;
    const auto restaurar = [this] { edtOrcamentoOrigem->setText(orcamentoAoEntrar_ > 0 ? QString::number(orcamentoAoEntrar_) : QString()); };
    if (!doCliente) {
        restaurar();
        MensagemAdvertencia(cliente.isNull() ? QString::fromUtf8("Não foi informado cliente.")
                                             : QString::fromUtf8("O Orçamento %1 não pertence ao cliente %2.").arg(n).arg(cliente.asString()));
        return;
    }
    if (qryItens.isEmpty()) {
        IncluirItensDoOrcamento(n);
    } else if (n != orcamentoAoEntrar_) {
        if (Perguntar(QString::fromUtf8("Você confirma a troca do orçamento vínculado? Todos os itens da OS serão escluídos"),
                      pbSimNao | pbSegundoBotaoPadrao)
            != rpSim) {
            restaurar();
            return;
        }
        ExcluirItens();
        IncluirItensDoOrcamento(n);
    }
    orcamentoAoEntrar_ = n;
}

void TEdicaoOrdemServico::ClienteAlterado()
{
    if (IgnorarAlteracoes || restaurandoCliente_ || !agregadosLigados_)
        return;
    db::Field &cliente = TabelaEdicao.fieldByName(QStringLiteral("Cliente"));
    // a new order takes the customer's address as the place of execution
    if (TabelaEdicao.state() == db::DatasetState::Insert && TabelaEdicao.fieldByName(QStringLiteral("EnderecoExecucao")).asString().isEmpty()
        && !cliente.isNull()) {
        db::Dataset c(QStringLiteral("qryCadastro"));
        c.setConnection(&ModuloDados->Geral);
        c.setLockType(db::LockType::ReadOnly);
        c.setSql(QStringLiteral("select ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, CEP, ESTADO, CIDADE, CELULAR from CADASTRO where NUMCAD = :N"));
        c.paramByName(QStringLiteral("N")).setValue(cliente.value());
        c.open();
        if (!c.isEmpty())
            for (const auto &[destino, origem] : {std::pair{"EnderecoExecucao", "ENDERECO"}, std::pair{"NumeroExecucao", "NUMERO"},
                                                  std::pair{"ComplementoExecucao", "COMPLEMENTO"}, std::pair{"BairroExecucao", "BAIRRO"},
                                                  std::pair{"CEPExecucao", "CEP"}, std::pair{"EstadoExecucao", "ESTADO"},
                                                  std::pair{"CidadeExecucao", "CIDADE"}, std::pair{"TelefoneExecucao", "CELULAR"}})
                TabelaEdicao.fieldByName(QString::fromLatin1(destino)).setValue(c.fieldByName(QString::fromLatin1(origem)).value());
    }
    if (qryItens.isEmpty() || qryItens.fieldByName(QStringLiteral("idOrcamentoIt")).isNull()) {
        clienteCarregado_ = cliente.value();
        return;
    }
    edtOrcamentoOrigem->clear();
    if (Perguntar(QString::fromUtf8("Já existem itens nessa OS vínculados a orçamento. Mudando o cliente os itens serão excluídos. Você confirma a "
                                    "alteração do cliente?"),
                  pbSimNao | pbSegundoBotaoPadrao)
        == rpSim) {
        ExcluirItens();
        clienteCarregado_ = cliente.value();
        return;
    }
    TValorTemporario restaurando(restaurandoCliente_, true);
    cliente.setValue(clienteCarregado_);
}

namespace sales {

void AbrirEdicaoOrdemServico(int modo, std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TEdicaoOrdemServico(ui::mainWindow(), modo, std::move(solicitante)));
}

void RegistrarEdicaoOrdemServico()
{
    const auto abrir = [](const TPedidoDoMenu &p) { AbrirEdicaoOrdemServico(ModoDoPedido(p), p.Solicitante()); };
    RegistrarAcoesDoModulo(QStringLiteral("sales"), {{itm::immOrdemdeServicoEmissao, abrir}, {itm::imcOrdemdeServicoEdicao, abrir}});
}

}
