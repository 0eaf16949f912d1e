#include "Cb/plano/EdicaoPlanoContas.h"

#include "Cb/plano/RegrasDoPlano.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mascaras.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "mainwindow/servicos/CamposDeOpcoes.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "masterdata/categorias/ArvoreDeNiveis.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/MdiHost.h"

#include <QFormLayout>
#include <QTreeWidgetItem>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

bool RateioEmEdicao(const db::Dataset &d)
{
    return d.state() == db::DatasetState::Edit || d.state() == db::DatasetState::Insert;
}

// The dictionary's value list of a column of LCBA1 ("Devedora=D,Credora=C") as the list control takes it.
QString ValoresDoDicionario(const char *campo)
{
    const TInfoCampoDicionario *info = ObterInfoCampo(QString::fromLatin1(campo), QStringLiteral("LCBA1"));
    return info ? QString(info->ValoresAssumidos).replace(u',', u';') : QString();
}

QString TextoDaSoma(double soma)
{
    return QString::number(soma, 'g', 15).replace(u'.', u',');
}

}

TEdicaoPlanoContas::TEdicaoPlanoContas(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoEmArvore(dono, std::move(solicitante),
                      {QStringLiteral("EdicaoPlanoContas"), QStringLiteral("Plano de Contas: Edição"),
                       QStringLiteral("(select * from LCBA1 where NUMPLC=%1) LCBA1")
                           .arg((MDConsultas ? MDConsultas : (CriarMDConsultas(), MDConsultas)) ? MDConsultas->ObterNUMPLC() : 0),
                       QStringLiteral("LCBA1"), QStringLiteral("A01_CODCTA"), QStringLiteral("A01_DESCTA"),
                       QStringLiteral(" and NUMPLC=%1").arg(MDConsultas ? MDConsultas->ObterNUMPLC() : 0),
                       QStringLiteral("A conta em edição foi alterada.\n\nVocê deseja gravar as modificações antes de continuar ?")})
{
    plano_ = MDConsultas ? MDConsultas->ObterNUMPLC() : 0;
    {
        db::Dataset p;
        p.setConnection(&ModuloDados->EmpresaAdm);
        p.setLockType(db::LockType::ReadOnly);
        p.setSql(QStringLiteral("select UsarCentroDeCustoNaCtb from PEMPRESA"));
        p.open();
        rateio_ = !p.isEmpty() && p.field(0).asString().trimmed() == u"S";
    }

    auto edicao = [this](const QString &nome, const QString &campo) { return new TDBEdicao(pnlConta, nome, &dtsConta, campo); };
    auto lista = [this](const QString &nome, const QString &campo, const char *doDicionario) {
        auto *c = new TDBListaDeValores(pnlConta);
        c->setObjectName(nome);
        c->Ligar(&dtsConta, campo, ValoresDoDicionario(doDicionario));
        return c;
    };
    QFormLayout *f = Campos();
    f->addRow(QStringLiteral("Conta"), edtCodigo);
    chkResultado = new TDBCaixaMarcacao(QStringLiteral("Resultado"), pnlConta);
    chkResultado->setObjectName(QStringLiteral("chkResultado"));
    chkResultado->Ligar(&dtsConta, QStringLiteral("Resultado"));
    f->addRow(QString(), chkResultado);
    edtCodigoReduzido = edicao(QStringLiteral("edtCodigoReduzido"), QStringLiteral("A01_CODRED"));
    edtCodigoReduzido->setAlignment(Qt::AlignLeft);
    f->addRow(QStringLiteral("Código reduzido"), edtCodigoReduzido);
    f->addRow(QStringLiteral("Descrição"), edtDescricao);
    cbxNatureza = lista(QStringLiteral("cbxNatureza"), QStringLiteral("A01_NATCTA"), "A01_NATCTA");
    f->addRow(QStringLiteral("Devedora / Credora"), cbxNatureza);
    cbxTipo = lista(QStringLiteral("cbxTipo"), QStringLiteral("A01_TIPCTA"), "A01_TIPCTA");
    f->addRow(QStringLiteral("Tipo"), cbxTipo);
    // A code edit with its lookup beside it, over `lista`, on the same field; the row's caption
    // names the edit.
    auto comLista = [this, &f](const QString &rotulo, TDBEdicao *edt, TDBEdicaoPesquisa *&cbx, const char *nome, const QString &campo,
                               db::Dataset *lista, const QString &chave, const QStringList &colunas) {
        cbx = new TDBEdicaoPesquisa(pnlConta);
        cbx->setObjectName(QString::fromLatin1(nome));
        cbx->DefinirDataSource(&dtsConta);
        cbx->DefinirDataField(campo);
        cbx->LookupField = chave;
        cbx->Selected = colunas;
        cbx->CanBeBlank = true;
        cbx->DefinirLookupTable(lista);
        edt->DefinirLinkCombo(cbx);
        auto *linha = new QWidget(pnlConta);
        auto *h = new QHBoxLayout(linha);
        h->setContentsMargins(0, 0, 0, 0);
        edt->setMaximumWidth(140);
        h->addWidget(edt);
        h->addWidget(cbx, 1);
        f->addRow(rotulo, linha);
        if (auto *r = qobject_cast<QLabel *>(f->labelForField(linha)))
            r->setBuddy(edt);
    };
    const QStringList colunasReferenciais{QString::fromUtf8("Descrição\t40\tDescrição"), QStringLiteral("COD_CTA_REF\t20\tConta"),
                                          QStringLiteral("Tipo\t3\tTipo")};
    for (auto [lista, tabela] : {std::pair{&qryPlanoReferencial, "PlanoContasReferencial"},
                                 std::pair{&qryPlanoReferencialFCONT, "PlanoContasReferencialFCONT"}}) {
        lista->setConnection(&ModuloDados->Empresa);
        lista->setLockType(db::LockType::ReadOnly);
        lista->setSql(QString::fromUtf8("select COD_CTA_REF, Descrição, Tipo from %1 order by Descrição").arg(QString::fromLatin1(tabela)));
        lista->open();
    }
    edtContaReferencial = edicao(QStringLiteral("edtContaReferencial"), QStringLiteral("ContaReferencial"));
    comLista(QStringLiteral("Conta do Plano Referencial - ECD"), edtContaReferencial, cbxContaReferencial, "cbxContaReferencial",
             QStringLiteral("ContaReferencial"), &qryPlanoReferencial, QStringLiteral("COD_CTA_REF"), colunasReferenciais);
    edtContaReferencialFCONT = edicao(QStringLiteral("edtContaReferencialFCONT"), QStringLiteral("ContaReferencialFCONT"));
    comLista(QStringLiteral("Conta do Plano Referencial - FCONT"), edtContaReferencialFCONT, cbxContaReferencialFCONT,
             "cbxContaReferencialFCONT", QStringLiteral("ContaReferencialFCONT"), &qryPlanoReferencialFCONT, QStringLiteral("COD_CTA_REF"),
             colunasReferenciais);
    cbxNaturezaSPED = lista(QStringLiteral("cbxNaturezaSPED"), QStringLiteral("NaturezaSPED"), "NaturezaSPED");
    f->addRow(QStringLiteral("Natureza - ECD"), cbxNaturezaSPED);
    cbxNaturezaMANAD = lista(QStringLiteral("cbxNaturezaMANAD"), QStringLiteral("NaturezaMANAD"), "NaturezaMANAD");
    f->addRow(QStringLiteral("Natureza - MANAD"), cbxNaturezaMANAD);
    edtDemonstrativo = edicao(QStringLiteral("edtDemonstrativo"), QStringLiteral("Demonstrativo"));
    f->addRow(QStringLiteral("Linha do Demonstrativo"), edtDemonstrativo);
    edtInativa = new TDBDataHora(pnlConta);
    edtInativa->setObjectName(QStringLiteral("edtInativa"));
    edtInativa->DefinirDataSource(&dtsConta);
    edtInativa->DefinirDataField(QStringLiteral("Inativa"));
    f->addRow(QStringLiteral("Inativa a partir de"), edtInativa);
    // the branch and the state declaration's items take the same place, by the installation
    pnlFilial = new QWidget(pnlConta);
    pnlFilial->setObjectName(QStringLiteral("pnlFilial"));
    auto *filial = new QFormLayout(pnlFilial);
    filial->setContentsMargins(0, 0, 0, 0);
    edtFilial = new TDBEdicao(pnlFilial, QStringLiteral("edtFilial"), &dtsConta, QStringLiteral("filial"));
    filial->addRow(QStringLiteral("Filial"), edtFilial);
    f->addRow(pnlFilial);
    pnlDIME = new QWidget(pnlConta);
    pnlDIME->setObjectName(QStringLiteral("pnlDIME"));
    auto *dime = new QFormLayout(pnlDIME);
    dime->setContentsMargins(0, 0, 0, 0);
    edtItemAPD = new TDBEdicao(pnlDIME, QStringLiteral("edtItemAPD"), &dtsConta, QStringLiteral("ItemAPD"));
    dime->addRow(QStringLiteral("Item Ativo/Passivo/Despesa"), edtItemAPD);
    edtItemDRE = new TDBEdicao(pnlDIME, QStringLiteral("edtItemDRE"), &dtsConta, QStringLiteral("ItemDRE"));
    dime->addRow(QStringLiteral("Item Demonstrativo de Resultados"), edtItemDRE);
    f->addRow(pnlDIME);
    pnlFilial->setVisible(PersonalizacaoCliente(13));
    pnlDIME->setVisible(PersonalizacaoCliente(5) && !PersonalizacaoCliente(13));
    edtGrupoSubConta = edicao(QStringLiteral("edtGrupoSubConta"), QStringLiteral("GrupoSubConta"));
    f->addRow(QStringLiteral("Grupo de subcontas (ECD)"), edtGrupoSubConta);
    qryContaCorrelata.setConnection(&ModuloDados->Empresa);
    qryContaCorrelata.setLockType(db::LockType::ReadOnly);
    qryContaCorrelata.setSql(QStringLiteral("select A01_DESCTA, A01_CODCTA from LCBA1 where NUMPLC=%1 and GrupoSubConta=:GRUPO "
                                            "and A01_CODCTA<>:CONTA order by A01_DESCTA")
                                 .arg(plano_));
    edtContaCorrelata = edicao(QStringLiteral("edtContaCorrelata"), QStringLiteral("ContaCorrelata"));
    comLista(QStringLiteral("Conta correlata (ECD)"), edtContaCorrelata, cbxContaCorrelata, "cbxContaCorrelata", QStringLiteral("ContaCorrelata"),
             &qryContaCorrelata, QStringLiteral("A01_CODCTA"), {QStringLiteral("A01_DESCTA\t40\tDescrição"), QStringLiteral("A01_CODCTA\t18\tConta")});

    pnlRateio = new QWidget(pnlInferior);
    pnlRateio->setObjectName(QStringLiteral("pnlRateio"));
    auto *r = new QVBoxLayout(pnlRateio);
    r->setContentsMargins(0, 0, 0, 0);
    auto *linhaRateio = new QHBoxLayout;
    linhaRateio->addWidget(new QLabel(QStringLiteral("Rateio:"), pnlRateio));
    edtRateio = new TDBEdicao(pnlRateio, QStringLiteral("edtRateio"), &dtsConta, QStringLiteral("Rateio"));
    edtRateio->setMaximumWidth(60);
    cbxRateio = new TDBEdicaoPesquisa(pnlRateio);
    cbxRateio->setObjectName(QStringLiteral("cbxRateio"));
    cbxRateio->DefinirDataSource(&dtsConta);
    cbxRateio->DefinirDataField(QStringLiteral("Rateio"));
    cbxRateio->LookupField = QStringLiteral("Código");
    cbxRateio->Selected = {QStringLiteral("Descrição\t40\tDescrição"), QStringLiteral("Código\t3\tCódigo")};
    cbxRateio->CanBeBlank = true;
    for (TControleComPesquisa *c : {static_cast<TControleComPesquisa *>(edtRateio), static_cast<TControleComPesquisa *>(cbxRateio)}) {
        c->MenuLookup = QStringLiteral("imtRateioCCConsulta");
        c->MenuInsert = QStringLiteral("imtRateioCCEdicao");
    }
    edtRateio->DefinirLinkCombo(cbxRateio);
    linhaRateio->addWidget(edtRateio);
    linhaRateio->addWidget(cbxRateio, 1);
    r->addLayout(linhaRateio);
    grdRateioProprio = new TGradeEdicao(pnlRateio);
    grdRateioProprio->setObjectName(QStringLiteral("grdRateioProprio"));
    grdRateioProprio->setSelected({QStringLiteral("ContaCC\t10\tCentro de Custo"), QStringLiteral("A09_DESCST\t30\tDescrição"),
                                   QStringLiteral("Percentual\t8\tPorcentual")});
    grdRateioProprio->setDataSource(&dtsRatCCCtb);
    r->addWidget(grdRateioProprio, 1);
    grdRatPorcentuais = new ui::DatasetGrid(pnlRateio);
    grdRatPorcentuais->setObjectName(QStringLiteral("grdRatPorcentuais"));
    grdRatPorcentuais->setDataSource(&dtsRatPorcentuais);
    grdRatPorcentuais->hide();
    r->addWidget(grdRatPorcentuais, 1);
    AreaInferior()->insertWidget(0, pnlRateio, 1);

    qryCCusto.setConnection(&ModuloDados->Empresa);
    qryCCusto.setLockType(db::LockType::ReadOnly);
    qryCCusto.setSql(QStringLiteral("select CONTACC, A09_DESCST from LCBA9 order by A09_DESCST"));
    qryRatCCCtb.setConnection(&ModuloDados->Empresa);
    qryRatCCCtb.setLockType(db::LockType::BatchOptimistic);
    qryRatCCCtb.setSql(QStringLiteral("select * from RatCCCtb where conta=:CONTA and NUMPLC=%1 order by ContaCC").arg(plano_));
    ModuloDados->LigarDataSet(qryRatCCCtb);
    {
        db::Field &descricao = qryRatCCCtb.addField(QStringLiteral("A09_DESCST"), db::FieldType::String, 60);
        descricao.setKind(db::FieldKind::Lookup);
        descricao.keyFields = QStringLiteral("ContaCC");
        descricao.lookupDataset = &qryCCusto;
        descricao.lookupKeyFields = QStringLiteral("CONTACC");
        descricao.lookupResultField = QStringLiteral("A09_DESCST");
    }
    // The running total of the percentages follows every cell typed, cancelled and deleted.
    auto percentualDaLinha = [](db::Dataset &d) {
        const db::Field *p = d.findField(QStringLiteral("Percentual"));
        return p && !d.isEmpty() ? p->asFloat() : 0.0;
    };
    qryRatCCCtb.afterOpen.chain([this, percentualDaLinha](db::Dataset &d) {
        if (db::Field *c = d.findField(QStringLiteral("conta")))
            c->setRequired(false);
        soma_ = 0;
        db::Field &percentual = d.fieldByName(QStringLiteral("Percentual"));
        for (d.first(); !d.eof(); d.next())
            soma_ += percentual.asFloat();
        d.first();
        valorDaLinha_ = percentualDaLinha(d);
        percentual.onChange.set([this](db::Field &f) {
            soma_ += f.asFloat() - valorDaLinha_;
            valorDaLinha_ = f.asFloat();
        });
    });
    auto lembrar = [this, percentualDaLinha](db::Dataset &d) { valorDaLinha_ = percentualDaLinha(d); };
    qryRatCCCtb.afterScroll.set(lembrar);
    qryRatCCCtb.afterPost.set(lembrar);
    qryRatCCCtb.afterCancel.set(lembrar);
    qryRatCCCtb.afterEdit.set([this, percentualDaLinha](db::Dataset &d) {
        valorAoEditar_ = valorDaLinha_ = percentualDaLinha(d);
        ColocarContaEmEdicao();
    });
    qryRatCCCtb.afterInsert.set([this](db::Dataset &) {
        valorAoEditar_ = valorDaLinha_ = 0;
        ColocarContaEmEdicao();
    });
    qryRatCCCtb.beforeCancel.set([this, percentualDaLinha](db::Dataset &d) {
        if (RateioEmEdicao(d))
            soma_ -= percentualDaLinha(d) - valorAoEditar_;
    });
    qryRatCCCtb.beforeDelete.set([this, percentualDaLinha](db::Dataset &d) {
        soma_ -= percentualDaLinha(d);
        ColocarContaEmEdicao();
    });
    qryRatPorcentuais.setConnection(&ModuloDados->Empresa);
    qryRatPorcentuais.setLockType(db::LockType::ReadOnly);
    qryRatPorcentuais.setSql(QStringList{
        QStringLiteral("select R.[Centro de Custos], C.A09_DESCST as Descrição, R.Porcentual"),
        QStringLiteral("from RatPorcentuais R left join LCBA9 C on C.CONTACC = R.[Centro de Custos]"),
        QStringLiteral("where R.Código=:RATEIO"), QStringLiteral("order by R.[Centro de Custos]")});

    if (rateio_) {
        qryCCusto.open();
        if (MDConsultas) {
            if (!MDConsultas->qryRateio.isActive())
                MDConsultas->qryRateio.open();
            cbxRateio->DefinirLookupTable(&MDConsultas->qryRateio);
        }
    } else {
        // Without cost centres in the accounting only the buttons stay in the bottom panel.
        pnlRateio->hide();
        pnlInferior->setMaximumHeight(39);
    }
    qryConta.afterOpen.chain([this](db::Dataset &d) {
        if (db::Field *tipo = d.findField(QStringLiteral("A01_TIPCTA")))
            tipo->onValidate.set([this](db::Field &f) {
                if (f.asString().trimmed() == u"A")
                    TRegrasDoPlano(ModuloDados->Empresa, plano_)
                        .ValidarTipoAnalitico(qryConta.fieldByName(QStringLiteral("A01_CODCTA")).asString());
            });
        for (const char *campo : {"A01_TIPCTA", "Rateio"})
            if (db::Field *f = d.findField(QString::fromLatin1(campo)))
                f->onChange.set([this](db::Field &) { AtualizarControles(); });
        if (db::Field *f = d.findField(QStringLiteral("GrupoSubConta")))
            f->onChange.set([this](db::Field &) { AbrirContasCorrelatas(); });
    });
    resize(760, rateio_ ? 620 : 500);
    Iniciar(ObterNiveis(MDConsultas ? MDConsultas->ObterMascaraDoPlano() : QString()), 0);
}

bool TEdicaoPlanoContas::Analitica() const
{
    const db::Field *tipo = qryConta.isActive() ? qryConta.findField(QStringLiteral("A01_TIPCTA")) : nullptr;
    return tipo && tipo->asString().trimmed() == u"A";
}

void TEdicaoPlanoContas::ValidarCodigo(const QString &codigo)
{
    TRegrasDoPlano(ModuloDados->Empresa, plano_).ValidarConta(NiveisDaMascara(), codigo);
}

void TEdicaoPlanoContas::VerificarExclusao(const QString &codigo)
{
    TRegrasDoPlano(ModuloDados->Empresa, plano_).VerificarExclusaoDaConta(codigo);
}

QString TEdicaoPlanoContas::PerguntaDeExclusao(const QString &codigoFormatado, db::Dataset &nivel)
{
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QStringLiteral("select A01_CODRED from LCBA1 where A01_CODCTA=:Codigo and NUMPLC=%1").arg(plano_));
    d.paramByName(QStringLiteral("Codigo")).setType(db::FieldType::String);
    d.paramByName(QStringLiteral("Codigo")).setValue(nivel.fieldByName(QStringLiteral("A01_CODCTA")).asString());
    d.open();
    const QString reduzido = d.isEmpty() ? QString() : d.field(0).asString().trimmed();
    return QStringLiteral("Você confirma a exclusão da conta \"") + codigoFormatado.trimmed() + QStringLiteral(" - ") +
           nivel.fieldByName(QStringLiteral("A01_DESCTA")).asString().trimmed() + QStringLiteral("\" que tem código reduzido ") +
           reduzido + QStringLiteral(" ?");
}

void TEdicaoPlanoContas::AbrirRateio()
{
    qryRatCCCtb.close();
    qryRatPorcentuais.close();
    if (!rateio_)
        return;
    const db::Field *codigo = qryConta.findField(QStringLiteral("A01_CODCTA"));
    qryRatCCCtb.paramByName(QStringLiteral("CONTA")).setType(db::FieldType::String);
    qryRatCCCtb.paramByName(QStringLiteral("CONTA")).setValue(codigo && !qryConta.isEmpty() ? codigo->asString().trimmed() : QString());
    qryRatCCCtb.open();
}

void TEdicaoPlanoContas::AbrirContasCorrelatas()
{
    const auto texto = [this](const char *campo) {
        const db::Field *f = qryConta.isActive() && !qryConta.isEmpty() ? qryConta.findField(QString::fromLatin1(campo)) : nullptr;
        return f ? f->asString().trimmed() : QString();
    };
    qryContaCorrelata.close();
    for (auto [parametro, campo] : {std::pair{"GRUPO", "GrupoSubConta"}, std::pair{"CONTA", "A01_CODCTA"}}) {
        qryContaCorrelata.paramByName(QString::fromLatin1(parametro)).setType(db::FieldType::String);
        qryContaCorrelata.paramByName(QString::fromLatin1(parametro)).setValue(texto(campo));
    }
    qryContaCorrelata.open();
    if (cbxContaCorrelata)
        cbxContaCorrelata->CarregarLista();
}

void TEdicaoPlanoContas::AoCarregar()
{
    AbrirRateio();
    AbrirContasCorrelatas();
    AtualizarControles();
}

void TEdicaoPlanoContas::AoNovo(const QString &irmao)
{
    if (!irmao.isEmpty()) {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(QStringLiteral("select A01_TIPCTA, A01_NATCTA from LCBA1 where A01_CODCTA=:Codigo and NUMPLC=%1").arg(plano_));
        d.paramByName(QStringLiteral("Codigo")).setType(db::FieldType::String);
        d.paramByName(QStringLiteral("Codigo")).setValue(irmao);
        d.open();
        for (int i = 0; !d.isEmpty() && i < 2; ++i)
            if (!d.field(i).asString().trimmed().isEmpty())
                qryConta.fieldByName(d.field(i).fieldName()).setValue(d.field(i).asString().trimmed());
    }
    AbrirRateio();
    AbrirContasCorrelatas();
    AtualizarControles();
}

void TEdicaoPlanoContas::ColocarContaEmEdicao()
{
    if (aplicando_ || !qryConta.isActive() || qryConta.isEmpty() || RateioEmEdicao(qryConta))
        return;
    qryConta.edit();
}

void TEdicaoPlanoContas::AtualizarControles()
{
    if (!qryConta.isActive())
        return;
    const bool analitica = Analitica();
    edtInativa->setEnabled(analitica);
    if (!rateio_)
        return;
    const db::Field *rateio = qryConta.findField(QStringLiteral("Rateio"));
    const QString tabela = rateio ? rateio->asString().trimmed() : QString();
    edtRateio->setEnabled(analitica);
    cbxRateio->setEnabled(analitica);
    grdRateioProprio->setEnabled(analitica);
    grdRatPorcentuais->setEnabled(analitica);
    if (!analitica || tabela.isEmpty()) {
        qryRatPorcentuais.close();
        grdRatPorcentuais->hide();
        grdRateioProprio->show();
        return;
    }
    qryRatPorcentuais.close();
    qryRatPorcentuais.paramByName(QStringLiteral("RATEIO")).setType(db::FieldType::String);
    qryRatPorcentuais.paramByName(QStringLiteral("RATEIO")).setValue(tabela);
    qryRatPorcentuais.open();
    grdRateioProprio->hide();
    grdRatPorcentuais->show();
    // A template and rows of its own never go together: the own rows go at the next save.
    if (qryRatCCCtb.isActive()) {
        if (RateioEmEdicao(qryRatCCCtb))
            qryRatCCCtb.cancel();
        while (!qryRatCCCtb.isEmpty()) {
            qryRatCCCtb.first();
            qryRatCCCtb.remove();
        }
        soma_ = 0;
    }
}

bool TEdicaoPlanoContas::OutrasAlteracoes() const
{
    return rateio_ && qryRatCCCtb.isActive() && (RateioEmEdicao(qryRatCCCtb) || qryRatCCCtb.updatesPending());
}

void TEdicaoPlanoContas::DescartarOutrasAlteracoes()
{
    if (qryRatCCCtb.isActive())
        qryRatCCCtb.close();
}

void TEdicaoPlanoContas::AntesDePostar()
{
    if (!Analitica() && RateioEmEdicao(qryConta) && !qryConta.fieldByName(QStringLiteral("Rateio")).isNull())
        qryConta.fieldByName(QStringLiteral("Rateio")).clear();
    if (RateioEmEdicao(qryConta))
        qryConta.fieldByName(QStringLiteral("NUMPLC")).setValue(plano_);
}

void TEdicaoPlanoContas::AposPostar(const QString &codigo)
{
    if (!rateio_ || !qryRatCCCtb.isActive())
        return;
    if (RateioEmEdicao(qryRatCCCtb))
        qryRatCCCtb.post();
    if (!Analitica()) {
        while (!qryRatCCCtb.isEmpty()) {
            qryRatCCCtb.first();
            qryRatCCCtb.remove();
        }
    }
    double soma = 0;
    for (qryRatCCCtb.first(); !qryRatCCCtb.eof(); qryRatCCCtb.next()) {
        if (qryRatCCCtb.fieldByName(QStringLiteral("conta")).asString().trimmed().isEmpty() ||
            qryRatCCCtb.fieldByName(QStringLiteral("NUMPLC")).isNull()) {
            qryRatCCCtb.edit();
            qryRatCCCtb.fieldByName(QStringLiteral("conta")).setValue(codigo);
            qryRatCCCtb.fieldByName(QStringLiteral("NUMPLC")).setValue(plano_);
            qryRatCCCtb.post();
        }
        soma += qryRatCCCtb.fieldByName(QStringLiteral("Percentual")).asFloat();
    }
    if (soma - 100 > 0.0000004)
        throw EErro(QStringLiteral("Soma dos porcentuais está dando ") + TextoDaSoma(soma) + QStringLiteral(", deve ser no máximo 100"));
    qryRatCCCtb.applyUpdates();
}

void TEdicaoPlanoContas::AntesDeExcluir(const QString &codigo)
{
    db::Params p;
    db::Param c(QStringLiteral("Codigo"), db::FieldType::String);
    c.setValue(codigo);
    p.add(c);
    db::Param n(QStringLiteral("NUMPLC"), db::FieldType::Integer);
    n.setValue(plano_);
    p.add(n);
    ModuloDados->Empresa.execute(QStringLiteral("delete from RatCCCtb where rtrim(conta)=:Codigo and NUMPLC=:NUMPLC"), p);
}

void TEdicaoPlanoContas::AposGravar(const QString &)
{
    alterado_ = true;
    AbrirRateio();
    AtualizarControles();
}

// Credit accounts in blue, the others in red; analytic ones in bold.
void TEdicaoPlanoContas::AposLerArvore()
{
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QStringLiteral("select rtrim(A01_CODCTA) as Codigo, A01_NATCTA, A01_TIPCTA from LCBA1 where NUMPLC=%1").arg(plano_));
    d.open();
    for (d.first(); !d.eof(); d.next()) {
        QTreeWidgetItem *item = grdContas->ItemDoCodigo(d.field(0).asString());
        if (!item)
            continue;
        item->setForeground(0, d.field(1).asString().trimmed() == u"C" ? QColor(Qt::blue) : QColor(Qt::red));
        QFont fonte = item->font(0);
        fonte.setBold(d.field(2).asString().trimmed() == u"A");
        item->setFont(0, fonte);
    }
}

bool TEdicaoPlanoContas::TeclaEnterPropria(QWidget *foco)
{
    if (foco != grdRateioProprio && !grdRateioProprio->isAncestorOf(foco))
        return false;
    // Enter walks the cells until the percentages reach 100, then leaves the grid.
    if (soma_ >= 100 - 0.0000004) {
        grdRateioProprio->setCurrentIndex(grdRateioProprio->model()->index(std::max(grdRateioProprio->currentIndex().row(), 0), 0));
        focusNextChild();
        return true;
    }
    return false;
}

void TEdicaoPlanoContas::FormClose(TAcaoFechamento &acao)
{
    TEdicaoEmArvore::FormClose(acao);
    // Other windows see the accounts typed here.
    if (alterado_ && MDConsultas && MDConsultas->qryPlanoContas.isActive()) {
        TAmpulheta ampulheta;
        MDConsultas->qryPlanoContas.close();
        MDConsultas->qryPlanoContas.open();
    }
}

void AbrirEdicaoPlanoContas(std::unique_ptr<TSolicitante> solicitante)
{
    TEdicaoPlanoContas *janela = nullptr;
    try {
        janela = new TEdicaoPlanoContas(ui::mainWindow(), std::move(solicitante));
    } catch (const EAbort &) {
        return;
    }
    MostrarForm(janela);
}
