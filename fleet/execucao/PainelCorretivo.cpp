/*
 * Builds the corrective-order panel and keeps what it shows in step with one buffered service
 * item, which GravarItem later copies into the real row. Field changes in the buffer arrive at
 * CampoMudou, which reopens the dependent lists, looks up ranges, oil volumes and earlier results,
 * and ends in the methods that show or hide the groups. The flag reagindo_ marks writes made by
 * the panel itself, so that they neither come back as user changes nor put the order's header in
 * edit. The cursors of qryTabser and qrySubconjSM are shared state: LocalizarServico and
 * ReabrirSubconjuntos position them and other methods read the current row. A host loads with
 * CarregarItem or IniciarItem, and saves through VerificarItem, PrepararCabecalho and GravarItem.
 */
#include "fleet/execucao/PainelCorretivo.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/DBMemo.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "fleet/LocalizacaoDeCodigo.h"
#include "fleet/Veiculo.h"
#include "fleet/execucao/OSItemGenerico.h"
#include "fleet/execucao/TrocaDeSubconjunto.h"
#include "fleet/os/OrdemDeServico.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

namespace {

// Differences up to this size count as equality, so rounding in a stored decimal neither turns a
// measurement red nor makes a near-zero reading look filled in.
const double kToleranciaDoPainel = 0.0000004;
// The mode texts are at once the entries of edtModo and the keys that PaineisDoModo and GravarItem
// compare with ==. An entry spelled differently from its constant would match no mode: the panels
// would stay as they were and the save would leave the item's place untouched.
const QString kPainelGenerica = QString::fromUtf8("genérica");
const QString kPainelEmCompartimento = QStringLiteral("em compartimento");
const QString kPainelEmSubconjunto = QStringLiteral("em subconjunto");
const QString kPainelEmPneu = QStringLiteral("em pneu");
// These two are compared with TABSER.Tipo exactly, accents and case included; a service of another
// type has no result group.
const QString kPainelMedicao = QString::fromUtf8("Medição");
const QString kPainelAnaliseDeOleo = QString::fromUtf8("Análise de óleo");

QLabel *rotuloDoPainel(QWidget *pai, const QString &texto, const char *nome = nullptr)
{
    auto *r = new QLabel(texto, pai);
    if (nome)
        r->setObjectName(QString::fromLatin1(nome));
    return r;
}

QWidget *painelDoPainel(QWidget *pai, const char *nome)
{
    auto *p = new QWidget(pai);
    p->setObjectName(QString::fromLatin1(nome));
    return p;
}

// The code box and the search box are two views of one field of the data source, tied by
// DefinirLinkCombo, so either can be used to choose. The list is only referenced here: it has to
// be a data set that lives as long as the box, which is why the callers pass members of the panel.
TDBEdicaoPesquisa *pesquisaDoPainel(QWidget *pai, const char *nome, db::DataSource *fonte, const char *campo, db::Dataset &lista, const char *chave,
                            QStringList colunas, TDBEdicao *codigo)
{
    auto *c = new TDBEdicaoPesquisa(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->DefinirDataSource(fonte);
    c->DefinirDataField(QString::fromUtf8(campo));
    c->LookupField = QString::fromUtf8(chave);
    c->Selected = std::move(colunas);
    c->CanBeBlank = true;
    c->DefinirLookupTable(&lista);
    codigo->setMaximumWidth(90);
    codigo->DefinirLinkCombo(c);
    return c;
}

// Keeps a null apart from a real zero. That matters for the range limits, where a missing limit
// means no judgement and a limit of 0 is a limit like another.
std::optional<double> numeroDoPainel(const db::Field *f)
{
    if (!f || f->isNull())
        return std::nullopt;
    return f->asFloat();
}

}

QString ObterCorDoResultado(const QString &nome)
{
    return CorDaClassificacaoEmHexa(nome);
}

// Blank parts are dropped, so "verde, , laranja" gives "verde=00FF00" and "laranja=00A5FF". The
// order of the list is kept, and an empty list gives no entries, which AtualizarPaineisDoServico
// takes as a reason to disable the result box.
QStringList PreencherResultados(const QString &lista)
{
    QStringList itens;
    for (const QString &parte : lista.split(u',')) {
        const QString nome = parte.trimmed();
        if (!nome.isEmpty())
            itens << nome + u'=' + ObterCorDoResultado(nome);
    }
    return itens;
}

// A missing measurement is taken as 0. With an upper limit of 10, a value of 10.0000001 is still
// Normal because the excess is below the tolerance, while 10.5 is Vermelha. Only the upper limit
// is judged; a value under the lower limit gets no colour of its own.
TCorDaMedicao CorDaMedicao(const std::optional<double> &medicao, const std::optional<double> &limiteSuperior)
{
    // a range without an upper limit says nothing about the value
    if (!limiteSuperior)
        return TCorDaMedicao::SemCor;
    return medicao.value_or(0) - *limiteSuperior > kToleranciaDoPainel ? TCorDaMedicao::Vermelha : TCorDaMedicao::Normal;
}

// The three flags stand for compartment, subassembly and tyre, in that order, and at most one is
// set. An unknown text, such as the empty one of a box without entries, gives nullopt, so that the
// caller leaves the panels alone instead of hiding them.
std::optional<TPaineisDoModo> PaineisDoModo(const QString &modo)
{
    if (modo == kPainelGenerica)
        return TPaineisDoModo{};
    if (modo == kPainelEmCompartimento)
        return TPaineisDoModo{true, false, false};
    if (modo == kPainelEmSubconjunto)
        return TPaineisDoModo{false, true, false};
    if (modo == kPainelEmPneu)
        return TPaineisDoModo{false, false, true};
    return std::nullopt;
}

// Decides the boxes from the service's kind. "C" puts a subassembly in without taking one out, so
// only the new one is asked for; "R" returns the defaults with no new one; any other kind, an
// empty one included, asks for both and calls the new one a substitute. The kind is trimmed and
// upper-cased first, so " c" works as "C".
TPaineisDoSubconjunto PaineisDoSubconjunto(bool servicoEmSubconjunto, const QString &tipo)
{
    TPaineisDoSubconjunto p;
    if (!servicoEmSubconjunto)
        return p;
    const QString t = tipo.trimmed().toUpper();
    if (t == u"R")
        return p;
    p.novo = true;
    p.realizacaoAbaixoDoNovo = true;
    p.retirado = t != u"C";
    p.legendaDoNovo = t == u"C" ? QStringLiteral("Subconjunto colocado") : QStringLiteral("Subconjunto substituto");
    return p;
}

// Counts calendar days and ignores the time of day: acquired on 1 March and done on 31 March at
// 23:00 gives 30. A missing date gives 0, and a realisation before the acquisition gives a
// negative number.
int MarcacaoEmDias(const QDate &aquisicao, const QDateTime &realizacao)
{
    if (!aquisicao.isValid() || !realizacao.isValid())
        return 0;
    return int(aquisicao.daysTo(realizacao.date()));
}

// The order's data set and its source belong to the host and are only referenced; the panel owns
// the item buffer and the lists. No list is opened here: that waits for CarregarItem or
// AbrirListas, when the order and its equipment are known.
TPainelCorretivo::TPainelCorretivo(QWidget *dono, db::Dataset *os, db::DataSource *fonteDaOS, int subtipoCorretiva)
    : QFrame(dono), os_(os), subtipoCorretiva_(subtipoCorretiva)
{
    setObjectName(QStringLiteral("pnlCorretivo"));
    // These data sets only feed boxes and lookups, so they are read-only. Without ModuloDados the
    // panel can still be built, but its lists have no connection and can't be opened.
    for (db::Dataset *d : {&qryGrupoServ, &qryTabser, &qryIntMan, &qryCompartSM, &qrySubconjSM, &qryNovoSubconjSM, &qryNovoSubconjSMPorServico,
                           &qryPneu, &qryCadastroExecutor, &qryCadastro, &qryCadastroOperador, &FaixaMedicao, &qryLocal}) {
        d->setLockType(db::LockType::ReadOnly);
        if (ModuloDados)
            d->setConnection(&ModuloDados->Empresa);
    }
    if (ModuloDados)
        qryITOSINTERNASM.setConnection(&ModuloDados->Empresa);
    // the buffer is copied by the save, never written itself
    qryITOSINTERNASM.setLockType(db::LockType::BatchOptimistic);
    // The joins to the vehicle and the range are left joins, so an item whose machine has no
    // vehicle, or whose service has no range, still comes back, with null limits. The joined limit
    // columns belong to another table; GravarItem copies named fields of the item and doesn't
    // touch them.
    qryITOSINTERNASM.setSql(QString::fromUtf8(
        "select itosinternasm.*, FaixaMedSv.Limite_Inf, FaixaMedSv.Fx_Normal_Inf, FaixaMedSv.Fx_Normal_Sup, FaixaMedSv.Limite_Sup "
        "from itosinternasm inner join osinternasm on osinternasm.NUMOS = itosinternasm.NUMOS "
        "left join EQUIPSM on EQUIPSM.PREFIXO = osinternasm.EQUIPAMENTO left join Veículo on Veículo.Veículo = EQUIPSM.Veículo "
        "left join FaixaMedSv on FaixaMedSv.Modelo = Veículo.MODELO and FaixaMedSv.Compartimento = itosinternasm.COMPARTIMENTO "
        "and FaixaMedSv.Serviço = itosinternasm.CODSERVICO where itosinternasm.NUMOS = :NUMOS"));
    qryGrupoServ.setSql(QStringLiteral("select CODIGO, Descricao from GrupoServ order by Descricao"));
    // Offers the active services of one group. A null ServicoEmSubconjunto counts as 'N', so a
    // service never marked as a subassembly one appears in the ordinary orders and not in those of
    // subtype 3.
    qryTabser.setSql(QStringLiteral("select TABSER.* from TABSER where GrupoServ = :GrupoServ and (INATIVO is null or INATIVO = 'N') "
                                    "and coalesce(ServicoEmSubconjunto, 'N') = :ServicoEmSubconjunto order by DESCRICAO"));
    qryIntMan.setSql(QString::fromUtf8("select Descrição, Tipo, Compartimento, Ordem from IntMan order by Descrição"));
    qryCompartSM.setSql(QStringLiteral("select COMPARTSM.DESCRICAO, COMPARTSM.CODIGO from COMPARTSM inner join COMPARTMOD on COMPARTMOD.Compartimento = COMPARTSM.CODIGO "
                                       "and COMPARTMOD.MODELO = (select MODELO from EQUIPAMENTOS where PREFIXO = :EQUIPAMENTO) "
                                       "where COMPARTMOD.Inativo is null or COMPARTMOD.Inativo = 'N' order by COMPARTSM.DESCRICAO"));
    // The test on :ID keeps the subassembly already recorded in the item on the list after it has
    // left the machine; otherwise an order that removed it could no longer show its description.
    // It must still be of a compartment that the service accepts.
    qrySubconjSM.setSql(QStringLiteral("select COMPARTSM.DESCRICAO, SUBCONJSM.CODIGO, SUBCONJSM.COMPARTIMENTO, SUBCONJSM.id_subconj from SUBCONJSM "
                                       "inner join COMPARTSM on COMPARTSM.CODIGO = SUBCONJSM.COMPARTIMENTO "
                                       "where (SUBCONJSM.EQUIPAMENTO = :EQUIPAMENTO or SUBCONJSM.id_subconj = :ID) and SUBCONJSM.COMPARTIMENTO in "
                                       "(select COMPARTIMENTO from SERVTIPOSUBCONJSM where CODSERVICO = :CODSERVICO) order by COMPARTSM.DESCRICAO"));
    // the tyres mounted on the order's vehicle
    qryPneu.setSql(QString::fromUtf8("select pneu.Id_Pneu, pneu.Código, 'Pneu colocado na posição ' + coalesce(pneu.Posição, '') as Descrição "
                                     "from pneu inner join EQUIPSM on EQUIPSM.Veículo = pneu.Veículo where EQUIPSM.PREFIXO = :Equipamento "
                                     "order by pneu.Código"));
    // Common text of the two stock lists; %1 takes the condition that tells them apart. A
    // candidate is mounted on no equipment, is not scrapped or written off, and lies in a place of
    // the branch. The test on :ID lifts only the first of these, so that a recorded one, now
    // mounted, can still be listed.
    const QString estoque = QStringLiteral(
        "select COMPARTSM.DESCRICAO, SUBCONJSM.CODIGO, SUBCONJSM.COMPARTIMENTO, SUBCONJSM.id_subconj, SUBCONJSM.MARCACUM as Acumulado from SUBCONJSM "
        "inner join COMPARTSM on COMPARTSM.CODIGO = SUBCONJSM.COMPARTIMENTO "
        "where (SUBCONJSM.EQUIPAMENTO is null or SUBCONJSM.id_subconj = :ID) and %1 "
        "and dbo.ObterStatusSubconj(SUBCONJSM.ID_Subconj) not in ('Sucata', 'Baixado') "
        "and SUBCONJSM.LocalDeEstoque in (select LOCAL from LOCAL where FILIAL = :Filial) order by COMPARTSM.DESCRICAO");
    qryNovoSubconjSM.setSql(estoque.arg(QStringLiteral("SUBCONJSM.COMPARTIMENTO = :COMPARTIMENTO")));
    qryNovoSubconjSMPorServico.setSql(
        estoque.arg(QStringLiteral("SUBCONJSM.COMPARTIMENTO in (select COMPARTIMENTO from SERVTIPOSUBCONJSM where CODSERVICO = :CODSERVICO)")));
    // the requesters, the machine operators and the maintenance staff of the branch of the order's place
    const QString pessoas = QString::fromUtf8(
        "select cadastro.nomecad, cadastro.numcad from cadastro "
        "inner join CLASSCAD on CLASSCAD.NUMCAD = cadastro.NUMCAD and CLASSCAD.Classe = 'Funcionário' "
        "inner join Funcionário on Funcionário.NUMFUN = cadastro.NUMCAD "
        "where Funcionário.filial = (select FILIAL from LOCAL where LOCAL = :Local) and Funcionário.Função = '%1' "
        "and (cadastro.Inativo is null or cadastro.Inativo = 'N') order by cadastro.nomecad");
    qryCadastro.setSql(pessoas.arg(QStringLiteral("REQUISITANTE")));
    qryCadastroOperador.setSql(pessoas.arg(QStringLiteral("OPERADOR")));
    qryCadastroExecutor.setSql(pessoas.arg(QString::fromUtf8("MANUTENÇÃO")));
    FaixaMedicao.setSql(QString::fromUtf8("select * from faixamedsv where Modelo = :Modelo and Serviço = :Servico and Compartimento = :Compartimento"));
    // the order's place is one of the branch of the machine's own place, and one the operator may use
    const QString doRamo = QStringLiteral("LOCAL.FILIAL = (select L.FILIAL from LOCAL L where L.LOCAL = :Local)");
    condicaoDosLocais_ = doRamo;
    // With ModuloDados, the branch condition is passed through MontarRestricaoOperador, which
    // returns the condition to use and the parameters that go with it. Both must be kept: the text
    // goes into the query just below, and ReabrirLocais has to fill the parameters before every
    // opening.
    if (ModuloDados) {
        TListaRestricao locais;
        const TRestricaoSQL r = MontarRestricaoOperador(locais, doRamo, QStringLiteral("LOCAL.LOCAL"), troLocal);
        condicaoDosLocais_ = r.Condicao;
        parametrosDosLocais_ = r.Parametros;
    }
    qryLocal.setSql(QStringLiteral("select LOCAL.DESCLOC, LOCAL.LOCAL from LOCAL where %1 order by LOCAL.DESCLOC").arg(condicaoDosLocais_));

    db::DataSource *fonte = &dtsITOSINTERNASM;
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);

    // what of the header only this layout shows
    auto *cab = new QGridLayout;
    edtSolicitante = new TDBEdicao(this, QStringLiteral("edtSolicitante"), fonteDaOS, QStringLiteral("CadastroSolicitante"));
    cbxSolicitante = pesquisaDoPainel(this, "cbxSolicitante", fonteDaOS, "CadastroSolicitante", qryCadastro, "numcad", {QStringLiteral("nomecad\t30\tNome")},
                                      edtSolicitante);
    cab->addWidget(rotuloDoPainel(this, QStringLiteral("Solicitante")), 0, 0);
    cab->addWidget(edtSolicitante, 0, 1);
    cab->addWidget(cbxSolicitante, 0, 2);
    edtOperador = new TDBEdicao(this, QStringLiteral("edtOperador"), fonteDaOS, QStringLiteral("CadastroOperador"));
    cbxOperador = pesquisaDoPainel(this, "cbxOperador", fonteDaOS, "CadastroOperador", qryCadastroOperador, "numcad", {QStringLiteral("nomecad\t30\tNome")},
                                   edtOperador);
    cab->addWidget(rotuloDoPainel(this, QString::fromUtf8("Operador da máquina")), 0, 3);
    cab->addWidget(edtOperador, 0, 4);
    cab->addWidget(cbxOperador, 0, 5);
    edtLocal = new TDBEdicao(this, QStringLiteral("edtLocal"), fonteDaOS, QStringLiteral("Local"));
    cbxLocal = pesquisaDoPainel(this, "cbxLocal", fonteDaOS, "Local", qryLocal, "LOCAL",
                                {QStringLiteral("DESCLOC\t30\tDescrição"), QStringLiteral("LOCAL\t3\tLocal")}, edtLocal);
    cab->addWidget(rotuloDoPainel(this, QStringLiteral("Local")), 1, 0);
    cab->addWidget(edtLocal, 1, 1);
    cab->addWidget(cbxLocal, 1, 2);
    // The mode box isn't bound to a field. The item's place is told by which of COMPARTIMENTO,
    // SUBCONJUNTO and Pneu is filled, so CarregarItem derives the mode from them and GravarItem
    // clears the ones the mode doesn't use.
    edtModo = new QComboBox(this);
    edtModo->setObjectName(QStringLiteral("edtModo"));
    cab->addWidget(rotuloDoPainel(this, QString::fromUtf8("Aplicação:")), 1, 3);
    cab->addWidget(edtModo, 1, 4);
    raiz->addLayout(cab);

    auto *sv = new QGridLayout;
    edtGrupoServ = new TDBEdicao(this, QStringLiteral("edtGrupoServ"), fonte, QStringLiteral("GrupoServ"));
    cbxGrupoServ = pesquisaDoPainel(this, "cbxGrupoServ", fonte, "GrupoServ", qryGrupoServ, "CODIGO", {QStringLiteral("Descricao\t30\tDescrição")}, edtGrupoServ);
    sv->addWidget(rotuloDoPainel(this, QString::fromUtf8("Grupo de Serviços")), 0, 0);
    sv->addWidget(edtGrupoServ, 0, 1);
    sv->addWidget(cbxGrupoServ, 0, 2);
    edtCodServico = new TDBEdicao(this, QStringLiteral("edtCodServico"), fonte, QStringLiteral("CODSERVICO"));
    cbxServico = pesquisaDoPainel(this, "cbxServico", fonte, "CODSERVICO", qryTabser, "CODIGO", {QStringLiteral("DESCRICAO\t30\tDescrição")}, edtCodServico);
    sv->addWidget(rotuloDoPainel(this, QString::fromUtf8("Serviço")), 1, 0);
    sv->addWidget(edtCodServico, 1, 1);
    sv->addWidget(cbxServico, 1, 2);
    cbxTipoItemOS = new TwwDBComboBox(this);
    cbxTipoItemOS->setObjectName(QStringLiteral("cbxTipoItemOS"));
    cbxTipoItemOS->DefinirDataSource(fonte);
    cbxTipoItemOS->DefinirDataField(QStringLiteral("TIPOITEMOS"));
    sv->addWidget(cbxTipoItemOS, 1, 3);
    chbItemImpeditivo = new TDBCheckBox(this);
    chbItemImpeditivo->setObjectName(QStringLiteral("chbItemImpeditivo"));
    chbItemImpeditivo->setText(QStringLiteral("Item Impeditivo"));
    chbItemImpeditivo->DefinirDataSource(fonte);
    chbItemImpeditivo->DefinirDataField(QStringLiteral("ItemImpeditivo"));
    // Starts hidden; edtTipoOSChange shows it for the pre-use subtype only.
    chbItemImpeditivo->hide();
    sv->addWidget(chbItemImpeditivo, 0, 3);
    memServico = new TDBMemo(this);
    memServico->setObjectName(QStringLiteral("memServico"));
    memServico->DefinirDataSource(fonte);
    memServico->DefinirDataField(QStringLiteral("SERVICO"));
    memServico->setMaximumHeight(60);
    sv->addWidget(rotuloDoPainel(this, QString::fromUtf8("Descrição do serviço a ser executado")), 2, 0);
    sv->addWidget(memServico, 2, 1, 1, 3);
    raiz->addLayout(sv);

    // The place panels are stacked in one column and stay built all the time; showing and hiding
    // them is the work of AtualizarPaineisDoModo and AtualizarPaineisDoServico.
    pnlCompartimento = painelDoPainel(this, "pnlCompartimento");
    {
        auto *l = new QHBoxLayout(pnlCompartimento);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(rotuloDoPainel(pnlCompartimento, QStringLiteral("Compartimento")));
        edtCompartimento = new TDBEdicao(pnlCompartimento, QStringLiteral("edtCompartimento"), fonte, QStringLiteral("COMPARTIMENTO"));
        l->addWidget(edtCompartimento);
        cbxCompartimento = pesquisaDoPainel(pnlCompartimento, "cbxCompartimento", fonte, "COMPARTIMENTO", qryCompartSM, "CODIGO",
                                            {QString::fromUtf8("DESCRICAO\t30\tDescrição")}, edtCompartimento);
        l->addWidget(cbxCompartimento, 1);
    }
    pnlSubconjunto = painelDoPainel(this, "pnlSubconjunto");
    {
        auto *l = new QHBoxLayout(pnlSubconjunto);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(rotuloDoPainel(pnlSubconjunto, QStringLiteral("Subconjunto")));
        edtSubconjunto = new TDBEdicao(pnlSubconjunto, QStringLiteral("edtSubconjunto"), fonte, QStringLiteral("SUBCONJUNTO"));
        l->addWidget(edtSubconjunto);
        cbxSubconjunto = pesquisaDoPainel(pnlSubconjunto, "cbxSubconjunto", fonte, "SUBCONJUNTO", qrySubconjSM, "id_subconj",
                                          {QStringLiteral("CODIGO\t12\tCódigo"), QStringLiteral("DESCRICAO\t30\tCompartimento")}, edtSubconjunto);
        l->addWidget(cbxSubconjunto, 1);
    }
    pnlPneu = painelDoPainel(this, "pnlPneu");
    {
        auto *l = new QHBoxLayout(pnlPneu);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(rotuloDoPainel(pnlPneu, QStringLiteral("Pneu")));
        edtPneu = new TDBEdicao(pnlPneu, QStringLiteral("edtPneu"), fonte, QStringLiteral("Pneu"));
        l->addWidget(edtPneu);
        cbxPneu = pesquisaDoPainel(pnlPneu, "cbxPneu", fonte, "Pneu", qryPneu, "Id_Pneu",
                                   {QString::fromUtf8("Descrição\t30\tDescrição"), QString::fromUtf8("Código\t8\tCódigo")}, edtPneu);
        l->addWidget(cbxPneu, 1);
    }
    pnlNovoSubconjunto = painelDoPainel(this, "pnlNovoSubconjunto");
    {
        auto *l = new QHBoxLayout(pnlNovoSubconjunto);
        l->setContentsMargins(0, 0, 0, 0);
        lblNovoSubconjunto = rotuloDoPainel(pnlNovoSubconjunto, QStringLiteral("Subconjunto substituto"), "lblNovoSubconjunto");
        l->addWidget(lblNovoSubconjunto);
        edtNovoSubconjunto = new TDBEdicao(pnlNovoSubconjunto, QStringLiteral("edtNovoSubconjunto"), fonte, QStringLiteral("NovoSubconjunto"));
        l->addWidget(edtNovoSubconjunto);
        // The stock list given here is only the first one. ReabrirNovosSubconjuntos points the box
        // to the list by service or back to this one, as the service's kind requires.
        cbxNovoSubconjunto = pesquisaDoPainel(pnlNovoSubconjunto, "cbxNovoSubconjunto", fonte, "NovoSubconjunto", qryNovoSubconjSM, "id_subconj",
                                              {QStringLiteral("CODIGO\t12\tCódigo"), QStringLiteral("DESCRICAO\t30\tCompartimento"),
                                               QStringLiteral("Acumulado\t10\tAcumulado")},
                                              edtNovoSubconjunto);
        l->addWidget(cbxNovoSubconjunto, 1);
    }
    for (QWidget *p : {pnlCompartimento, pnlSubconjunto, pnlPneu, pnlNovoSubconjunto})
        raiz->addWidget(p);

    pnlRealizacao = painelDoPainel(this, "pnlRealizacao");
    auto *rz = new QGridLayout(pnlRealizacao);
    rz->setContentsMargins(0, 4, 0, 0);
    // The box stores "R" when ticked and "P" when not. The rest of the panel compares with "R"
    // alone, so an empty status behaves as pending.
    cbxStatus = new TDBCheckBox(pnlRealizacao);
    cbxStatus->setObjectName(QStringLiteral("cbxStatus"));
    cbxStatus->setText(QString::fromUtf8("OS Concluída"));
    cbxStatus->ValueChecked = QStringLiteral("R");
    cbxStatus->ValueUnchecked = QStringLiteral("P");
    cbxStatus->DefinirDataSource(fonte);
    cbxStatus->DefinirDataField(QStringLiteral("STATUS"));
    rz->addWidget(cbxStatus, 0, 0);
    pnlDataRealizacao = painelDoPainel(pnlRealizacao, "pnlDataRealizacao");
    {
        auto *l = new QHBoxLayout(pnlDataRealizacao);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(rotuloDoPainel(pnlDataRealizacao, QString::fromUtf8("Data realização")));
        edtDataReal = new TDBDataHora(pnlDataRealizacao);
        edtDataReal->setObjectName(QStringLiteral("edtDataReal"));
        edtDataReal->DefinirDataSource(fonte);
        edtDataReal->DefinirDataField(QStringLiteral("DATAREAL"));
        l->addWidget(edtDataReal);
        l->addWidget(rotuloDoPainel(pnlDataRealizacao, QString::fromUtf8("Marcação")));
        edtMarcReal = new TDBEdicao(pnlDataRealizacao, QStringLiteral("edtMarcReal"), fonte, QStringLiteral("MARCREAL"));
        l->addWidget(edtMarcReal);
        l->addWidget(rotuloDoPainel(pnlDataRealizacao, QString::fromUtf8("Usuário responsável pela realização")));
        edtLogin = new TDBEdicao(pnlDataRealizacao, QStringLiteral("edtLoginRealizacao"), fonte, QStringLiteral("LOGIN"));
        // The login isn't typed: cbxStatusClick fills it when the service is concluded and clears
        // it on reopening.
        edtLogin->DefinirSomenteLeitura(true);
        l->addWidget(edtLogin);
    }
    rz->addWidget(pnlDataRealizacao, 0, 1, 1, 3);

    grpResultado = new QGroupBox(QStringLiteral("Resultado"), pnlRealizacao);
    grpResultado->setObjectName(QStringLiteral("grpResultado"));
    auto *rs = new QGridLayout(grpResultado);
    lblMedicao = rotuloDoPainel(grpResultado, QString::fromUtf8("Medição:"), "lblMedicao");
    rs->addWidget(lblMedicao, 0, 0);
    edtMedicao = new TDBEdicao(grpResultado, QStringLiteral("edtMedicao"), fonte, QStringLiteral("MEDICAO"));
    rs->addWidget(edtMedicao, 0, 1);
    cbxResultado = new TwwDBComboBox(grpResultado);
    cbxResultado->setObjectName(QStringLiteral("cbxResultado"));
    cbxResultado->DefinirDataSource(fonte);
    cbxResultado->DefinirDataField(QStringLiteral("RESULTADO"));
    rs->addWidget(cbxResultado, 1, 1);
    grpResultadoAnterior = new QGroupBox(QStringLiteral("Resultado anterior:"), grpResultado);
    grpResultadoAnterior->setObjectName(QStringLiteral("grpResultadoAnterior"));
    auto *ra = new QHBoxLayout(grpResultadoAnterior);
    shpResultadoAnterior = rotuloDoPainel(grpResultadoAnterior, {}, "shpResultadoAnterior");
    shpResultadoAnterior->setFixedSize(16, 16);
    shpResultadoAnterior->setAutoFillBackground(true);
    ra->addWidget(shpResultadoAnterior);
    lblResultadoAnterior = rotuloDoPainel(grpResultadoAnterior, {}, "lblResultadoAnterior");
    ra->addWidget(lblResultadoAnterior, 1);
    rs->addWidget(grpResultadoAnterior, 2, 0, 1, 2);
    rz->addWidget(grpResultado, 1, 0, 1, 2);

    grpFaixa = new QGroupBox(pnlRealizacao);
    grpFaixa->setObjectName(QStringLiteral("grpFaixa"));
    auto *fx = new QGridLayout(grpFaixa);
    int coluna = 0;
    // Each tuple holds the address of a label member, so the loop both creates the value label and
    // stores it for BuscarFaixaDeMedicao to fill. Captions go in row 0 and values in row 1, with
    // the column advancing once for each pair.
    for (auto [texto, valor, nome] : {std::tuple{"Limite inferior", &lblLimiteInf, "lblLimiteInf"},
                                      std::tuple{"Início faixa normal", &lblNormalInf, "lblNormalInf"},
                                      std::tuple{"Limite superior", &lblLimiteSup, "lblLimiteSup"},
                                      std::tuple{"Final da faixa normal", &lblNormalSup, "lblNormalSup"}}) {
        fx->addWidget(rotuloDoPainel(grpFaixa, QString::fromUtf8(texto)), 0, coluna);
        *valor = rotuloDoPainel(grpFaixa, {}, nome);
        fx->addWidget(*valor, 1, coluna++);
    }
    fx->addWidget(rotuloDoPainel(grpFaixa, QString::fromUtf8("Medição anterior:")), 2, 0);
    lblMedicaoAnterior = rotuloDoPainel(grpFaixa, {}, "lblMedicaoAnterior");
    fx->addWidget(lblMedicaoAnterior, 2, 1);
    rz->addWidget(grpFaixa, 1, 2, 1, 2);

    grpTrocaDeOleo = new QGroupBox(pnlRealizacao);
    grpTrocaDeOleo->setObjectName(QStringLiteral("grpTrocaDeOleo"));
    auto *to = new QGridLayout(grpTrocaDeOleo);
    to->addWidget(rotuloDoPainel(grpTrocaDeOleo, QString::fromUtf8("Volume máximo")), 0, 0);
    edtVolumeTroca = new TDBEdicao(grpTrocaDeOleo, QStringLiteral("edtVolumeTroca"), fonte, QStringLiteral("VolumeTroca"));
    // Volume and oil type are looked up by BuscarVolumeDeTroca from the vehicle's model and
    // compartment, so the two boxes only display them.
    edtVolumeTroca->DefinirSomenteLeitura(true);
    to->addWidget(edtVolumeTroca, 0, 1);
    to->addWidget(rotuloDoPainel(grpTrocaDeOleo, QString::fromUtf8("Tipo de óleo")), 1, 0);
    edtObsTroca = new TDBEdicao(grpTrocaDeOleo, QStringLiteral("edtObsTroca"), fonte, QStringLiteral("ObsTroca"));
    edtObsTroca->DefinirSomenteLeitura(true);
    to->addWidget(edtObsTroca, 1, 1);
    rz->addWidget(grpTrocaDeOleo, 2, 0, 1, 2);

    rz->addWidget(rotuloDoPainel(pnlRealizacao, QString::fromUtf8("Executor do serviço")), 3, 0);
    edtExecutor = new TDBEdicao(pnlRealizacao, QStringLiteral("edtExecutor"), fonte, QStringLiteral("Executor"));
    cbxExecutor = pesquisaDoPainel(pnlRealizacao, "cbxExecutor", fonte, "Executor", qryCadastroExecutor, "numcad", {QStringLiteral("nomecad\t30\tNome")},
                                   edtExecutor);
    rz->addWidget(edtExecutor, 3, 1);
    rz->addWidget(cbxExecutor, 3, 2, 1, 2);
    rz->addWidget(rotuloDoPainel(pnlRealizacao, QString::fromUtf8("Serviço executado")), 4, 0);
    memServicoExecutado = new TDBMemo(pnlRealizacao);
    memServicoExecutado->setObjectName(QStringLiteral("memServicoExecutado"));
    memServicoExecutado->DefinirDataSource(fonte);
    memServicoExecutado->DefinirDataField(QString::fromUtf8("ServiçoExecutado"));
    memServicoExecutado->setMaximumHeight(60);
    rz->addWidget(memServicoExecutado, 4, 1, 1, 3);
    rz->addWidget(rotuloDoPainel(pnlRealizacao, QString::fromUtf8("Observações da execução")), 5, 0);
    memObservacoes = new TDBMemo(pnlRealizacao);
    memObservacoes->setObjectName(QStringLiteral("memObservacoesDaExecucao"));
    memObservacoes->DefinirDataSource(fonte);
    memObservacoes->DefinirDataField(QString::fromUtf8("Observações"));
    memObservacoes->setMaximumHeight(60);
    rz->addWidget(memObservacoes, 5, 1, 1, 3);
    raiz->addWidget(pnlRealizacao);
    raiz->addStretch(1);

    // the mode box of the kind of corrective order
    const QStringList modos = subtipoCorretiva_ == 3 ? QStringList{kPainelEmSubconjunto, kPainelEmPneu}
                              : subtipoCorretiva_ == 2 ? QStringList{kPainelEmCompartimento}
                                                       : QStringList{kPainelGenerica};
    edtModo->addItems(modos);
    edtModo->setEnabled(subtipoCorretiva_ == 3);
    cbxTipoItemOS->setVisible(subtipoCorretiva_ != 1);
    // The entries were added before the change signal is connected, so the first selection
    // notified nobody and the panels have to be set by hand.
    AtualizarPaineisDoModo();

    // currentTextChanged is also emitted when the code selects another entry, so setCurrentIndex
    // updates the panels too, but not when the entry stays the same.
    connect(edtModo, &QComboBox::currentTextChanged, this,
            Protegido(this, QStringLiteral("TEdicaoOS::edtModoChange"), [this] { AtualizarPaineisDoModo(); }));
    // Emptying the code box means no new subassembly, so the field is made null. Outside edit mode
    // nothing is written, as merely passing through the box must not change the item.
    connect(edtNovoSubconjunto, &QLineEdit::editingFinished, this, Protegido(this, QStringLiteral("TEdicaoOS::edtNovoSubconjuntoExit"), [this] {
                if (edtNovoSubconjunto->text().trimmed().isEmpty() && Editando())
                    qryITOSINTERNASM.fieldByName(QStringLiteral("NovoSubconjunto")).clear();
            }));
    for (TControleComPesquisa *c : std::initializer_list<TControleComPesquisa *>{edtCodServico, cbxServico})
        c->OnMenuLookup.set([this](QObject *) { cbxServicoKeyDown(); });
    cbxStatus->OnClick.set([this](QObject *) { ExecutarProtegido(this, QStringLiteral("TEdicaoOS::cbxStatusClick"), [this] { cbxStatusClick(); }); });
    // Every change of the buffer passes here. While reagindo_ is set the change comes from the
    // panel's own code, and reacting to it would repeat lookups or call the same method again from
    // within.
    dtsITOSINTERNASM.onDataChange.set([this](db::DataSource &, db::Field *campo) {
        if (!reagindo_)
            ExecutarProtegido(this, QStringLiteral("TEdicaoOS::qryOSINTERNASMDATASOLICChange"), [this, campo] { CampoMudou(campo); });
    });
    // typing the service types the order
    const auto editarOCabecalho = [this](db::Dataset &) {
        // The header is put in edit only for changes made by the user. Loading and starting an
        // item raise reagindo_, so opening an order doesn't by itself mark it as being edited.
        if (!reagindo_ && os_ && os_->isActive() && !os_->isEditing())
            os_->edit();
    };
    qryITOSINTERNASM.beforeEdit.set(editarOCabecalho);
    qryITOSINTERNASM.beforeInsert.set(editarOCabecalho);
}

// The handlers hold `this`, so they are detached while the panel is still whole; an event fired as
// the members are destroyed would otherwise run on a panel half gone. cbxStatus still exists here,
// because Qt deletes child widgets later, in the base destructor.
TPainelCorretivo::~TPainelCorretivo()
{
    dtsITOSINTERNASM.onDataChange.clear();
    qryITOSINTERNASM.beforeEdit.clear();
    qryITOSINTERNASM.beforeInsert.clear();
    cbxStatus->OnClick.clear();
}

// Gives an empty string when the buffer is closed or has no row, so callers can compare without
// testing first. A numeric field read through it and toInt() becomes 0 when null, which the
// callers take as not filled in. Unlike TextoDaOS it doesn't trim.
QString TPainelCorretivo::Texto(const QString &campo) const
{
    return qryITOSINTERNASM.isActive() && !qryITOSINTERNASM.isEmpty() ? qryITOSINTERNASM.fieldByName(campo).asString() : QString();
}

QString TPainelCorretivo::TextoDaOS(const QString &campo) const
{
    return os_ && os_->isActive() && !os_->isEmpty() ? os_->fieldByName(campo).asString().trimmed() : QString();
}

bool TPainelCorretivo::Editando() const
{
    return qryITOSINTERNASM.isEditing();
}

// Can be called at any time: on a closed buffer or one already in edit it does nothing. When it
// does start an edit, beforeEdit also puts the order in edit, unless reagindo_ is set.
void TPainelCorretivo::Editar()
{
    if (qryITOSINTERNASM.isActive() && !qryITOSINTERNASM.isEditing())
        qryITOSINTERNASM.edit();
}

QString TPainelCorretivo::ModoAtual() const
{
    return edtModo->currentText();
}

// Points the shared Veiculo module at the order's machine, and is repeated before each use because
// other code can move that module to another vehicle. Without an equipment it returns early and
// creates nothing, so callers still have to test Veiculo and whether qryInfoVeiculo has a row.
void TPainelCorretivo::SelecionarEquipamento()
{
    if (Equipamento().isEmpty())
        return;
    CriarModuloVeiculo();
    Veiculo->SelecionarEquipamento(Equipamento());
}

// The branch recorded on the vehicle comes first; when it is absent or blank, the branch of the
// vehicle's place is read from LOCAL. An empty result means that no vehicle, or no such place, was
// found, and the stock list opened with it has no branch to match.
QString TPainelCorretivo::Filial()
{
    SelecionarEquipamento();
    if (!Veiculo || !Veiculo->qryInfoVeiculo.isActive() || Veiculo->qryInfoVeiculo.isEmpty())
        return {};
    const db::Field *f = Veiculo->qryInfoVeiculo.findField(QStringLiteral("Filial"));
    if (f && !f->asString().trimmed().isEmpty())
        return f->asString().trimmed();
    db::Dataset l;
    l.setLockType(db::LockType::ReadOnly);
    l.setConnection(&ModuloDados->Empresa);
    l.setSql(QStringLiteral("select FILIAL from LOCAL where LOCAL = :Local"));
    l.paramByName(QStringLiteral("Local")).setValue(Veiculo->qryInfoVeiculo.fieldByName(QStringLiteral("Local")).asString());
    l.open();
    return l.isEmpty() ? QString() : l.field(0).asString().trimmed();
}

// Loads the order's item into the buffer without waking the handlers. The earlier value of
// reagindo_ is put back rather than false, because a caller may already be inside a silent
// section.
void TPainelCorretivo::AbrirBuffer(int numos)
{
    const bool antes = reagindo_;
    reagindo_ = true;
    qryITOSINTERNASM.close();
    qryITOSINTERNASM.paramByName(QStringLiteral("NUMOS")).setValue(numos);
    // the boxes first show the row with the measurement's format
    qryITOSINTERNASM.disableControls();
    // disableControls and the flag must both be undone when the opening or the formatting fails;
    // otherwise the boxes would stay frozen and later changes would be ignored. The error then
    // goes on to the caller.
    try {
        qryITOSINTERNASM.open();
        FormatarMedicao(qryITOSINTERNASM);
    } catch (...) {
        qryITOSINTERNASM.enableControls();
        reagindo_ = antes;
        throw;
    }
    qryITOSINTERNASM.enableControls();
    db::Field &data = qryITOSINTERNASM.fieldByName(QStringLiteral("DATAREAL"));
    // The comparison includes the time: for a request of 10 May at 14:00, a realisation on the
    // same day at 13:59 is refused and one at 14:00 is accepted. A null date passes, as does any
    // date while the order has no request date.
    data.onValidate.set([this](db::Field &c) {
        const QDateTime solicitacao = os_ ? os_->fieldByName(QStringLiteral("DATASOLIC")).asDateTime() : QDateTime();
        if (!c.isNull() && solicitacao.isValid() && c.asDateTime() < solicitacao)
            throw EErro(QString::fromUtf8("Data de realização não pode ser anterior à data de solicitação."));
    });
    reagindo_ = antes;
}

// Groups and item types don't depend on the order, so they are opened once; the other lists follow
// the equipment or the place and are reopened each time. The services must already be open, since
// the list of new subassemblies looks at the service's kind.
void TPainelCorretivo::AbrirListas()
{
    const QString equipamento = Equipamento();
    if (!qryGrupoServ.isActive())
        qryGrupoServ.open();
    if (!qryIntMan.isActive()) {
        qryIntMan.open();
        // Each entry joins the description and its Ordem with a tab, so the box receives both the
        // text to show and its number.
        QStringList tipos;
        for (qryIntMan.first(); !qryIntMan.eof(); qryIntMan.next())
            tipos << qryIntMan.fieldByName(QString::fromUtf8("Descrição")).asString() + u'\t' + qryIntMan.fieldByName(QStringLiteral("Ordem")).asString();
        cbxTipoItemOS->DefinirItens(tipos);
    }
    qryCompartSM.close();
    qryCompartSM.paramByName(QStringLiteral("EQUIPAMENTO")).setValue(equipamento);
    qryCompartSM.open();
    cbxCompartimento->CarregarLista();
    // The order of these two calls matters: the list of new subassemblies takes its compartment
    // from the current row of qrySubconjSM, which the first call opens and positions.
    ReabrirSubconjuntos();
    ReabrirNovosSubconjuntos();
    qryPneu.close();
    qryPneu.paramByName(QStringLiteral("Equipamento")).setValue(equipamento);
    qryPneu.open();
    cbxPneu->CarregarLista();
    cbxGrupoServ->CarregarLista();
    ReabrirLocais();
    ReabrirCadastros();
}

// The list is tied to the branch of the vehicle's own place, not to the place typed in the order.
// Without a vehicle the place goes in as an empty text. The operator's restriction parameters are
// set again on each opening, since the query text contains their names.
void TPainelCorretivo::ReabrirLocais()
{
    SelecionarEquipamento();
    const bool comVeiculo = !Equipamento().isEmpty() && Veiculo && Veiculo->qryInfoVeiculo.isActive() && !Veiculo->qryInfoVeiculo.isEmpty();
    qryLocal.close();
    qryLocal.paramByName(QStringLiteral("Local"))
        .setValue(comVeiculo ? Veiculo->qryInfoVeiculo.fieldByName(QStringLiteral("Local")).asString().trimmed() : QString());
    for (const auto &[nome, valor] : parametrosDosLocais_)
        qryLocal.paramByName(nome).setValue(valor);
    qryLocal.open();
    cbxLocal->CarregarLista();
}

// Tells whether a place is among those offered, ignoring case and outer spaces. It moves the
// cursor of qryLocal, and answers false while the list is closed, so ReabrirLocais has to come
// first.
bool TPainelCorretivo::LocalOferecido(const QString &local)
{
    return qryLocal.isActive() && qryLocal.locate(QStringLiteral("LOCAL"), local.trimmed(), int(db::LocateOption::CaseInsensitive));
}

// Requesters, operators and maintenance staff all come from the branch of the order's place.
// CampoMudou reacts to the item's fields only, so a new Local on the order reaches these lists
// when this method runs again.
void TPainelCorretivo::ReabrirCadastros()
{
    const QString local = TextoDaOS(QStringLiteral("Local"));
    for (auto [lista, caixa] : {std::pair{&qryCadastro, cbxSolicitante}, std::pair{&qryCadastroOperador, cbxOperador},
                                std::pair{&qryCadastroExecutor, cbxExecutor}}) {
        lista->close();
        lista->paramByName(QStringLiteral("Local")).setValue(local);
        lista->open();
        caixa->CarregarLista();
    }
}

// The search writes its answer in a temporary box, so giving up leaves the panel's own box as it
// was. The search is limited to the group shown. Setting the field at the end is what matters: it
// goes through CampoMudou to CodServicoMudou, which refreshes everything that depends on the
// service.
void TPainelCorretivo::cbxServicoKeyDown()
{
    QLineEdit escolhido;
    if (!LocalizarCodigo(&escolhido, {QStringLiteral(": Localizar"),
                                      QString::fromUtf8("select TABSER.CODIGO as [Serviço], TABSER.DESCRICAO as [Descrição serviço] from TABSER "
                                                        "where TABSER.GrupoServ = :GrupoServ"),
                                      QString::fromUtf8("Serviço"),
                                      {{QStringLiteral("GrupoServ"), edtGrupoServ->text().trimmed()}}}))
        return;
    edtCodServico->setText(escolhido.text());
    // kept apart: putting the buffer in edit shows the stored value in the box again
    const QString servico = edtCodServico->text().trimmed();
    if (servico.isEmpty())
        return;
    Editar();
    qryITOSINTERNASM.fieldByName(QStringLiteral("CODSERVICO")).setValue(servico);
}

// The item's group and the subtype choose the services. Reopening loses the cursor, so whoever
// needs the service's data calls LocalizarServico afterwards.
void TPainelCorretivo::ReabrirServicos()
{
    qryTabser.close();
    qryTabser.paramByName(QStringLiteral("GrupoServ")).setValue(Texto(QStringLiteral("GrupoServ")));
    qryTabser.paramByName(QStringLiteral("ServicoEmSubconjunto")).setValue(subtipoCorretiva_ == 3 ? QStringLiteral("S") : QStringLiteral("N"));
    qryTabser.open();
    cbxServico->CarregarLista();
}

// Run again when the service or the subassembly changes, as both are parameters of the list. An
// item without a subassembly sends 0 as :ID.
void TPainelCorretivo::ReabrirSubconjuntos()
{
    qrySubconjSM.close();
    qrySubconjSM.paramByName(QStringLiteral("EQUIPAMENTO")).setValue(Equipamento());
    qrySubconjSM.paramByName(QStringLiteral("ID")).setValue(Texto(QStringLiteral("SUBCONJUNTO")).toInt());
    qrySubconjSM.paramByName(QStringLiteral("CODSERVICO")).setValue(Texto(QStringLiteral("CODSERVICO")));
    qrySubconjSM.open();
    cbxSubconjunto->CarregarLista();
    // Placed after CarregarLista so that the list is left on the item's own subassembly;
    // ReabrirNovosSubconjuntos reads the compartment from this row to offer substitutes of the
    // same compartment.
    if (Texto(QStringLiteral("SUBCONJUNTO")).toInt() > 0)
        qrySubconjSM.locate(QStringLiteral("id_subconj"), Texto(QStringLiteral("SUBCONJUNTO")).toInt());
}

// For kind "C" nothing is removed, so there is no subassembly to give the compartment and the
// candidates come from the compartments the service accepts. For the other kinds they must match
// the compartment of the current row of qrySubconjSM. The box is then pointed to whichever list
// was opened.
void TPainelCorretivo::ReabrirNovosSubconjuntos()
{
    const QString tipo = LocalizarServico() ? qryTabser.fieldByName(QStringLiteral("TipoDeServicoSubconjunto")).asString().trimmed().toUpper() : QString();
    porServico_ = tipo == u"C";
    db::Dataset &lista = porServico_ ? qryNovoSubconjSMPorServico : qryNovoSubconjSM;
    lista.close();
    lista.paramByName(QStringLiteral("ID")).setValue(Texto(QStringLiteral("NovoSubconjunto")).toInt());
    lista.paramByName(QStringLiteral("Filial")).setValue(Equipamento().isEmpty() ? QString() : Filial());
    if (porServico_)
        lista.paramByName(QStringLiteral("CODSERVICO")).setValue(Texto(QStringLiteral("CODSERVICO")));
    else
        lista.paramByName(QStringLiteral("COMPARTIMENTO"))
            .setValue(qrySubconjSM.isActive() && !qrySubconjSM.isEmpty() ? qrySubconjSM.fieldByName(QStringLiteral("COMPARTIMENTO")).asString() : QString());
    lista.open();
    cbxNovoSubconjunto->DefinirLookupTable(&lista);
    cbxNovoSubconjunto->CarregarLista();
}

// Both a test and a move: on true, qryTabser stands on the item's service and the caller may read
// its columns. It is false when the list is closed, when no service is filled in, and when the
// service isn't in the open list, as with an inactive one or one of another group; the columns
// must not be used then.
bool TPainelCorretivo::LocalizarServico()
{
    const QString servico = Texto(QStringLiteral("CODSERVICO"));
    return qryTabser.isActive() && !servico.isEmpty() && qryTabser.locate(QStringLiteral("CODIGO"), servico, int(db::LocateOption::CaseInsensitive));
}

// The steps depend on each other: the buffer gives the group and the service, ReabrirServicos uses
// the group, AbrirListas uses the service's kind, and ItemMudou needs all of them to choose what
// to show. Without an order the buffer is opened for number 0.
void TPainelCorretivo::CarregarItem()
{
    const int numos = os_ && os_->isActive() && !os_->isEmpty() ? os_->fieldByName(QStringLiteral("NUMOS")).asInteger() : 0;
    AbrirBuffer(numos);
    // The status as loaded, before the user can change it. GravarItem passes it on with the new
    // one, so that a conclusion or a reopening can be told from a save that leaves the status
    // alone. Anything other than "R" is kept as "P".
    statusAnterior_ = Texto(QStringLiteral("STATUS")) == u"R" ? QStringLiteral("R") : QStringLiteral("P");
    // the item's place: a later test overrides an earlier one
    int entrada = 0;
    if (Texto(QStringLiteral("SUBCONJUNTO")).toInt() > 0)
        entrada = 0;
    if (!Texto(QStringLiteral("COMPARTIMENTO")).isEmpty())
        entrada = 1;
    if (Texto(QStringLiteral("Pneu")).toInt() > 0)
        entrada = 1;
    // The test against the number of entries makes one calculation serve the three subtypes. With
    // subtype 3 an item on a tyre gives 1, the tyre entry; with subtype 2 an item in a compartment
    // also gives 1, but the box has one entry, so its only mode stays selected.
    if (entrada < edtModo->count())
        edtModo->setCurrentIndex(entrada);
    ReabrirServicos();
    AbrirListas();
    ItemMudou();
}

// For a new order: a buffer already open is kept with what it holds. The flag is up while the edit
// starts, so that preparing the item doesn't put the header in edit before the user has typed
// anything.
void TPainelCorretivo::IniciarItem()
{
    statusAnterior_ = QStringLiteral("P");
    if (!qryITOSINTERNASM.isActive())
        AbrirBuffer(0);
    const bool antes = reagindo_;
    reagindo_ = true;
    Editar();
    reagindo_ = antes;
    ItemMudou();
}

// The item became current: what is shown follows its state and its service.
void TPainelCorretivo::ItemMudou()
{
    const bool realizado = Texto(QStringLiteral("STATUS")) == u"R";
    pnlDataRealizacao->setVisible(realizado);
    LocalizarServico();
    // The service's type and the oil-change mark are kept in members because the reactions to
    // later changes, such as a new compartment or measurement, depend on them. Both fall back to
    // empty and false when the service isn't in the list.
    tipoDoServico_ = LocalizarServico() ? qryTabser.fieldByName(QStringLiteral("Tipo")).asString() : QString();
    trocaDeOleo_ = LocalizarServico() && qryTabser.fieldByName(QStringLiteral("eTrocaDeOleo")).asString() == u"S";
    if (tipoDoServico_ == kPainelMedicao)
        BuscarFaixaDeMedicao();
    if (tipoDoServico_ == kPainelAnaliseDeOleo)
        BuscarUltimoResultado();
    // without the operator's closing right the realisation is not shown
    pnlRealizacao->setVisible(!direito_ || direito_(tipoDoServico_) == u"S");
    // A result can be entered only for a concluded service. This comes before
    // AtualizarPaineisDoServico, which then narrows the result box further, to services that have
    // a classification list.
    for (QWidget *w : {static_cast<QWidget *>(grpResultado), static_cast<QWidget *>(edtMedicao), static_cast<QWidget *>(cbxResultado)})
        w->setEnabled(realizado);
    AtualizarPaineisDoServico();
    AtualizarCorDaMedicao();
}

// Decides from the service which groups appear. While the service list is closed it hides them and
// stops; when the list is open but the service isn't in it, the empty type leads to the same
// result for all three groups.
void TPainelCorretivo::AtualizarPaineisDoServico()
{
    if (!qryTabser.isActive()) {
        grpTrocaDeOleo->hide();
        grpFaixa->hide();
        grpResultado->hide();
        return;
    }
    QString tipo, resultados, tipoSub;
    bool emSubconjunto = false;
    const bool achou = LocalizarServico();
    if (achou) {
        tipo = qryTabser.fieldByName(QStringLiteral("Tipo")).asString();
        resultados = qryTabser.fieldByName(QStringLiteral("RESULTADO")).asString();
        emSubconjunto = qryTabser.fieldByName(QStringLiteral("ServicoEmSubconjunto")).asString().trimmed().toUpper() == u"S";
        tipoSub = qryTabser.fieldByName(QStringLiteral("TipoDeServicoSubconjunto")).asString();
    }
    grpTrocaDeOleo->setVisible(achou && trocaDeOleo_);
    grpFaixa->setVisible(achou && tipo == kPainelMedicao);
    // The mode follows the stored item: with no subassembly and tyre 15 the tyre entry is chosen;
    // in every other case, both filled in included, the subassembly entry is.
    if (subtipoCorretiva_ == 3 && edtModo->count() > 1)
        edtModo->setCurrentIndex(Texto(QStringLiteral("SUBCONJUNTO")).toInt() < 1 && Texto(QStringLiteral("Pneu")).toInt() > 0 ? 1 : 0);
    const bool antes = reagindo_;
    reagindo_ = true;
    // A default is written only while the buffer is in edit, so that showing an old item doesn't
    // alter it, and with the flag up, so that it isn't taken for a user's change.
    if (Editando() && Texto(QStringLiteral("TIPOITEMOS")).isEmpty())
        qryITOSINTERNASM.fieldByName(QStringLiteral("TIPOITEMOS")).setValue(QStringLiteral("1"));
    reagindo_ = antes;
    const TPaineisDoSubconjunto sub = PaineisDoSubconjunto(achou && emSubconjunto, tipoSub);
    // A subassembly service fixes the place, so the mode and the item type are locked. In the
    // other branch both are released again, the mode box only for subtype 3, because the user may
    // go from one kind of service to the other.
    if (achou && emSubconjunto) {
        cbxTipoItemOS->setEnabled(false);
        edtModo->setCurrentIndex(0);
        edtModo->setEnabled(false);
        lblNovoSubconjunto->setText(sub.legendaDoNovo);
        // These two come after setCurrentIndex(0), whose signal may run AtualizarPaineisDoModo and
        // show the panel of the removed subassembly. For kind "C" that panel must end up hidden,
        // so the service's rule has to have the last word.
        pnlNovoSubconjunto->setVisible(sub.novo);
        pnlSubconjunto->setVisible(sub.retirado);
    } else {
        pnlNovoSubconjunto->hide();
        cbxTipoItemOS->setEnabled(true);
        edtModo->setEnabled(subtipoCorretiva_ == 3);
        // Called directly because the mode may not have changed, in which case no signal comes,
        // while the panels may still be as a subassembly service left them.
        AtualizarPaineisDoModo();
    }
    // Measurements and oil analyses share grpResultado: the first shows a number and the previous
    // measurement, the second a classification and the previous result. For any other type the
    // group is hidden.
    const bool medicao = tipo == kPainelMedicao, analise = tipo == kPainelAnaliseDeOleo;
    if (!medicao && !analise) {
        grpResultado->hide();
        grpResultadoAnterior->hide();
        return;
    }
    const QStringList itens = PreencherResultados(resultados);
    QStringList nomes;
    // Only the name goes into the box: "verde=00FF00" becomes "verde", which is what the RESULTADO
    // field receives.
    for (const QString &i : itens)
        nomes << i.section(u'=', 0, 0);
    // The entries are replaced only when they differ, so that a refresh for the same service
    // doesn't rebuild the list under the user's current choice.
    if (cbxResultado->Itens() != nomes)
        cbxResultado->DefinirItens(nomes);
    cbxResultado->setEnabled(!itens.isEmpty() && Texto(QStringLiteral("STATUS")) == u"R");
    lblMedicao->setVisible(medicao);
    edtMedicao->setVisible(medicao);
    lblMedicaoAnterior->setVisible(medicao);
    cbxResultado->setVisible(analise);
    grpResultadoAnterior->setVisible(analise);
    grpResultado->show();
}

void TPainelCorretivo::AtualizarPaineisDoModo()
{
    const std::optional<TPaineisDoModo> p = PaineisDoModo(ModoAtual());
    if (!p)
        return;
    pnlCompartimento->setVisible(p->compartimento);
    pnlSubconjunto->setVisible(p->subconjunto);
    pnlPneu->setVisible(p->pneu);
}

// The range depends on the vehicle's model, the service and the compartment, so this runs again
// when the service or the compartment changes. Without a matching range the labels are blank and
// limiteSuperior_ is empty, which leaves the measurement without a colour.
void TPainelCorretivo::BuscarFaixaDeMedicao()
{
    SelecionarEquipamento();
    const QString modelo = Veiculo && Veiculo->qryInfoVeiculo.isActive() && !Veiculo->qryInfoVeiculo.isEmpty()
                               ? Veiculo->qryInfoVeiculo.fieldByName(QStringLiteral("Modelo")).asString()
                               : QString();
    FaixaMedicao.close();
    FaixaMedicao.paramByName(QStringLiteral("Modelo")).setValue(modelo);
    FaixaMedicao.paramByName(QStringLiteral("Compartimento")).setValue(Texto(QStringLiteral("COMPARTIMENTO")));
    FaixaMedicao.paramByName(QStringLiteral("Servico")).setValue(Texto(QStringLiteral("CODSERVICO")));
    FaixaMedicao.open();
    const auto valor = [this](const char *c) { return FaixaMedicao.isEmpty() ? std::nullopt : numeroDoPainel(FaixaMedicao.findField(QString::fromLatin1(c))); };
    // Limits are written the Brazilian way with two decimals, whatever the machine's settings:
    // 1234.5 appears as "1.234,50". A null limit appears blank and not as 0.
    QLocale l(QLocale::Portuguese, QLocale::Brazil);
    const auto texto = [&l](const std::optional<double> &v) { return v ? l.toString(*v, 'f', 2) : QString(); };
    lblLimiteInf->setText(texto(valor("LIMITE_INF")));
    lblNormalInf->setText(texto(valor("FX_NORMAL_INF")));
    lblNormalSup->setText(texto(valor("FX_NORMAL_SUP")));
    // Kept in a member so that typing a measurement can be coloured without reading the range
    // again.
    limiteSuperior_ = valor("LIMITE_SUP");
    lblLimiteSup->setText(texto(limiteSuperior_));
    // The previous measurement is asked for as of the order's request date, so reopening an old
    // order shows what came before it and not the latest one.
    db::Dataset anterior(QStringLiteral("BuscaUltimaMedicao"));
    anterior.setLockType(db::LockType::ReadOnly);
    anterior.setConnection(&ModuloDados->Empresa);
    anterior.setSql(QStringLiteral("select dbo.BuscaUltimaMedicao(:Veiculo, :Compartimento, :Data) as medicao"));
    anterior.paramByName(QStringLiteral("Veiculo")).setValue(Veiculo ? Veiculo->ObterVeiculo() : 0);
    anterior.paramByName(QStringLiteral("Compartimento")).setValue(Texto(QStringLiteral("COMPARTIMENTO")));
    anterior.paramByName(QStringLiteral("Data")).setValue(os_->fieldByName(QStringLiteral("DATASOLIC")).value());
    anterior.open();
    lblMedicaoAnterior->setText(anterior.isEmpty() ? QString() : anterior.field(0).asString());
    // The limit may have changed although the measurement hasn't, so the colour is worked out
    // again here as well.
    AtualizarCorDaMedicao();
}

// Vehicle, compartment, subassembly and request date are the keys of the search, which is why
// CampoMudou repeats it when the compartment or the subassembly changes. The group itself is shown
// by AtualizarPaineisDoServico; this only fills the text and the colour.
void TPainelCorretivo::BuscarUltimoResultado()
{
    SelecionarEquipamento();
    db::Dataset r(QStringLiteral("BuscaUltimoResultado"));
    MostrarUltimoResultadoDeOleo(r, Veiculo ? Veiculo->ObterVeiculo() : 0, Texto(QStringLiteral("COMPARTIMENTO")),
                                 Texto(QStringLiteral("SUBCONJUNTO")).toInt(), os_->fieldByName(QStringLiteral("DATASOLIC")).value(),
                                 lblResultadoAnterior, shpResultadoAnterior);
}

// Writes the oil volume and type into the item, hence only in edit. It relies on trocaDeOleo_
// being up to date, so a change of service has to set that flag before calling it.
void TPainelCorretivo::BuscarVolumeDeTroca()
{
    if (!Editando())
        return;
    const bool antes = reagindo_;
    reagindo_ = true;
    db::Field &volume = qryITOSINTERNASM.fieldByName(QStringLiteral("VolumeTroca"));
    db::Field &obs = qryITOSINTERNASM.fieldByName(QStringLiteral("ObsTroca"));
    // A service that isn't an oil change must not keep the volume and oil of the one chosen before
    // it, since GravarItem copies both fields as they stand.
    if (!trocaDeOleo_) {
        volume.clear();
        obs.clear();
        reagindo_ = antes;
        return;
    }
    SelecionarEquipamento();
    db::Dataset cp(QStringLiteral("qryCompartModCp"));
    cp.setLockType(db::LockType::ReadOnly);
    cp.setConnection(&ModuloDados->Empresa);
    cp.setSql(QString::fromUtf8("select compartmodcp.Qtde, compartmodcp.Complemento from compartmodcp inner join compartmod on compartmod.Id_COMPARTMOD = "
                                "compartmodcp.Id_COMPARTMOD inner join MODELOSM on MODELOSM.CODIGO = compartmod.MODELO inner join Veículo on "
                                "Veículo.MODELO = MODELOSM.CODIGO where Veículo.veículo = :Veiculo and COMPARTMOD.Compartimento = :Compartimento"));
    cp.paramByName(QStringLiteral("Veiculo")).setValue(Veiculo ? Veiculo->ObterVeiculo() : 0);
    cp.paramByName(QStringLiteral("Compartimento")).setValue(Texto(QStringLiteral("COMPARTIMENTO")));
    cp.open();
    // The first row found is used, its quantity as the volume and its complement as the oil type.
    // With no row, both are emptied rather than left from another compartment.
    if (cp.isEmpty()) {
        volume.clear();
        obs.clear();
    } else {
        volume.setValue(cp.field(0).value());
        obs.setValue(cp.field(1).value());
    }
    reagindo_ = antes;
}

// The type is tested first because limiteSuperior_ may still hold the limit of an earlier
// measuring service. Without a colour the default palette is restored; keeping the old one would
// leave the box red. The property records the chosen state beside the palette.
void TPainelCorretivo::AtualizarCorDaMedicao()
{
    const db::Field *m = qryITOSINTERNASM.isActive() && !qryITOSINTERNASM.isEmpty() ? qryITOSINTERNASM.findField(QStringLiteral("MEDICAO")) : nullptr;
    const TCorDaMedicao cor = tipoDoServico_ == kPainelMedicao ? CorDaMedicao(numeroDoPainel(m), limiteSuperior_) : TCorDaMedicao::SemCor;
    QPalette p = edtMedicao->palette();
    if (cor == TCorDaMedicao::SemCor)
        p = QPalette();
    else
        p.setColor(QPalette::Base, cor == TCorDaMedicao::Vermelha ? QColor(Qt::red) : QColor(Qt::white));
    edtMedicao->setPalette(p);
    edtMedicao->setProperty("corDaMedicao", int(cor));
}

// Sends each change to what depends on that field. A null field names no column and is ignored.
// Names are compared in upper case because the columns are written in mixed case, such as
// GrupoServ.
void TPainelCorretivo::CampoMudou(db::Field *campo)
{
    if (!campo || !qryITOSINTERNASM.isActive())
        return;
    const QString nome = campo->fieldName().toUpper();
    if (nome == u"GRUPOSERV") {
        ReabrirServicos();
        // A service that isn't in the newly chosen group is dropped, and one that is in it stays.
        // The flag keeps the clearing from running CodServicoMudou; ItemMudou just after brings
        // the panel up to date in its place.
        if (Editando() && !Texto(QStringLiteral("CODSERVICO")).isEmpty() && !LocalizarServico()) {
            reagindo_ = true;
            qryITOSINTERNASM.fieldByName(QStringLiteral("CODSERVICO")).clear();
            reagindo_ = false;
        }
        ItemMudou();
    } else if (nome == u"CODSERVICO") {
        CodServicoMudou();
    } else if (nome == u"COMPARTIMENTO") {
        // The volume, the range and the last result are all looked up by compartment; the last two
        // are refreshed only when the service is of the type that shows them.
        BuscarVolumeDeTroca();
        if (tipoDoServico_ == kPainelMedicao)
            BuscarFaixaDeMedicao();
        if (tipoDoServico_ == kPainelAnaliseDeOleo)
            BuscarUltimoResultado();
    } else if (nome == u"SUBCONJUNTO") {
        if (tipoDoServico_ == kPainelAnaliseDeOleo)
            BuscarUltimoResultado();
        // The first list has to be repositioned on the new subassembly before the second reads its
        // compartment.
        ReabrirSubconjuntos();
        ReabrirNovosSubconjuntos();
    } else if (nome == u"DATAREAL") {
        DataRealMudou();
    } else if (nome == u"MARCREAL") {
        MarcRealMudou();
    } else if (nome == u"MEDICAO") {
        AtualizarCorDaMedicao();
    } else if (nome == u"STATUS") {
        ItemMudou();
    }
}

// The two members describing the service are set first, because the lookups below rely on them.
// The lists come next and the visibility last, when everything it depends on has been read.
void TPainelCorretivo::CodServicoMudou()
{
    const bool achou = LocalizarServico();
    trocaDeOleo_ = achou && qryTabser.fieldByName(QStringLiteral("eTrocaDeOleo")).asString() == u"S";
    tipoDoServico_ = achou ? qryTabser.fieldByName(QStringLiteral("Tipo")).asString() : QString();
    if (tipoDoServico_ == kPainelMedicao)
        BuscarFaixaDeMedicao();
    if (!Texto(QStringLiteral("COMPARTIMENTO")).isEmpty())
        BuscarVolumeDeTroca();
    if (tipoDoServico_ == kPainelAnaliseDeOleo)
        BuscarUltimoResultado();
    ReabrirSubconjuntos();
    const QString tipo = achou ? qryTabser.fieldByName(QStringLiteral("TipoDeServicoSubconjunto")).asString().trimmed().toUpper() : QString();
    reagindo_ = true;
    // Drops the half that the new kind of service doesn't use: "C" takes nothing out and "R" puts
    // nothing in. What was chosen for an earlier service would otherwise stay in the buffer, out
    // of sight, and go to the save.
    if (Editando() && tipo == u"C")
        qryITOSINTERNASM.fieldByName(QStringLiteral("SUBCONJUNTO")).clear();
    if (Editando() && tipo == u"R")
        qryITOSINTERNASM.fieldByName(QStringLiteral("NovoSubconjunto")).clear();
    // Set to false outright, since this method is reached from CampoMudou, which runs only while
    // the flag is down.
    reagindo_ = false;
    ReabrirNovosSubconjuntos();
    ItemMudou();
}

// Runs after the box has changed the field, so STATUS already holds the new value. It records who
// concluded the service, or removes the name on reopening.
void TPainelCorretivo::cbxStatusClick()
{
    const bool concluida = Texto(QStringLiteral("STATUS")) == u"R";
    reagindo_ = true;
    // Lowers the flag on every way out, the exception below included. If it stayed up, the panel
    // would stop reacting to changes.
    struct Fim {
        bool &b;
        ~Fim() { b = false; }
    } fim{reagindo_};
    if (concluida) {
        // An order without a number hasn't been saved yet and can't be concluded. The status goes
        // back to "P" and the panel is refreshed before the error is thrown, so the tick, the
        // status and the groups shown agree when the message appears.
        if (!os_ || os_->fieldByName(QStringLiteral("NUMOS")).asInteger() < 1) {
            Editar();
            qryITOSINTERNASM.fieldByName(QStringLiteral("STATUS")).setValue(QStringLiteral("P"));
            reagindo_ = false;
            ItemMudou();
            throw EErro(QString::fromUtf8("Para concluir uma OS é preciso aplicar antes."));
        }
        if (Editando() && ModuloDados)
            qryITOSINTERNASM.fieldByName(QStringLiteral("LOGIN")).setValue(ModuloDados->ObterNomeOperador());
    } else if (Editando()) {
        qryITOSINTERNASM.fieldByName(QStringLiteral("LOGIN")).clear();
    }
    reagindo_ = false;
    ItemMudou();
}

// Derives the meter reading from the date. For a machine metered in days it is the days since the
// acquisition, 30 for one acquired on 1 March and serviced on 31 March, and can't be typed; for
// the others it is the accumulated value on that date. The flag isn't raised, so the new MARCREAL
// goes on to MarcRealMudou.
void TPainelCorretivo::DataRealMudou()
{
    SelecionarEquipamento();
    if (!Veiculo || !Editando())
        return;
    const bool dias = Veiculo->qryInfoVeiculo.isActive() && !Veiculo->qryInfoVeiculo.isEmpty()
                      && Veiculo->qryInfoVeiculo.fieldByName(QStringLiteral("UnidadeMedidor")).asString() == u"D";
    edtMarcReal->setEnabled(!dias);
    const QDateTime data = qryITOSINTERNASM.fieldByName(QStringLiteral("DATAREAL")).asDateTime();
    db::Field &marca = qryITOSINTERNASM.fieldByName(QStringLiteral("MARCREAL"));
    if (dias) {
        const db::Field *aquisicao = Veiculo->qryInfoVeiculo.findField(QString::fromUtf8("DataDeAquisição"));
        marca.setValue(double(MarcacaoEmDias(aquisicao ? aquisicao->asDateTime().date() : QDate(), data)));
    } else if (data.isValid()) {
        marca.setValue(Veiculo->ObterAcumuladoNaData(data));
    }
}

// The accumulated reading and the one shown by the machine's meter are different numbers; this
// converts the first into the second through Veiculo. A pending service is skipped, so its
// HorimetroReal isn't touched.
void TPainelCorretivo::MarcRealMudou()
{
    SelecionarEquipamento();
    if (!Veiculo || !Editando() || Texto(QStringLiteral("STATUS")) != u"R")
        return;
    const bool antes = reagindo_;
    reagindo_ = true;
    qryITOSINTERNASM.fieldByName(QStringLiteral("HorimetroReal"))
        .setValue(Veiculo->ObterMedidor(qryITOSINTERNASM.fieldByName(QStringLiteral("MARCREAL")).asFloat()));
    reagindo_ = antes;
}

// The blocking mark belongs to pre-use orders. When the subtype changes to another, a stored "S"
// is turned into "N" as well as hidden, or the save would carry a mark that nobody can see.
void TPainelCorretivo::edtTipoOSChange()
{
    const bool preUso = TextoDaOS(QStringLiteral("SUBTIPO")) == QString::fromUtf8("Pré-uso");
    chbItemImpeditivo->setVisible(preUso);
    if (!preUso && Texto(QStringLiteral("ItemImpeditivo")) == u"S") {
        const bool antes = reagindo_;
        reagindo_ = true;
        Editar();
        qryITOSINTERNASM.fieldByName(QStringLiteral("ItemImpeditivo")).setValue(QStringLiteral("N"));
        reagindo_ = antes;
    }
}

// The boxes are first asked to hand over what was typed and not yet stored; without this, a
// service code still being typed would be reported as missing. It has to run before GravarItem,
// which reads the buffer alone.
void TPainelCorretivo::VerificarItem()
{
    dtsITOSINTERNASM.notifyUpdateData();
    if (Texto(QStringLiteral("CODSERVICO")).trimmed().isEmpty())
        throw EErro(QString::fromUtf8("É preciso informar o serviço que será executado."));
}

// A new order needs a requester, and its item is marked "C" in the buffer, from where GravarItem
// copies it on insertion. The origin is filled only when blank, for old orders too, so one set
// elsewhere is kept.
void TPainelCorretivo::PrepararCabecalho(db::Dataset &os, bool nova)
{
    if (nova) {
        if (os.fieldByName(QStringLiteral("CadastroSolicitante")).asInteger() < 1)
            throw EErro(QString::fromUtf8("É preciso informar a pessoa que solicitou a abertura da OS."));
        Editar();
        qryITOSINTERNASM.fieldByName(QStringLiteral("TIPO")).setValue(QStringLiteral("C"));
    }
    if (os.fieldByName(QStringLiteral("Origem")).asString().trimmed().isEmpty())
        os.fieldByName(QStringLiteral("Origem")).setValue(QStringLiteral("Sistema"));
}

// Copies the buffer into the item's row on the order's own connection, so both take part in the
// same transaction if there is one. Its checks throw before item.post(), so a refused item leaves
// the row unwritten. The subassembly movement comes after the post because it needs the row's id.
void TPainelCorretivo::GravarItem(db::Dataset &os)
{
    db::Dataset &b = qryITOSINTERNASM;
    const auto buffer = [&b](const char *c) -> const db::Field & { return b.fieldByName(QString::fromUtf8(c)); };
    // The fallback for a new item whose group or service is blank. With an empty group, a company
    // default of "0105" gives group "01", its first two characters, and service "0105".
    QString base = buffer("GrupoServ").asString().trimmed();
    if (base.isEmpty() && ModuloDados && ModuloDados->ParametrosEmpresa.isActive() && ModuloDados->ParametrosEmpresa.findField(QStringLiteral("ServicoPadraoCorretivas")))
        base = ModuloDados->ParametrosEmpresa.fieldByName(QStringLiteral("ServicoPadraoCorretivas")).asString().trimmed();

    db::Dataset item(QStringLiteral("ItOsInternaSM"));
    item.setConnection(os.connection());
    item.setSql(QStringLiteral("select * from itosinternasm where NUMOS=:NUMOS"));
    item.paramByName(QStringLiteral("NUMOS")).setValue(os.fieldByName(QStringLiteral("NUMOS")).asInteger());
    item.open();
    // Whether to insert is decided by what the table holds and not by the header being new, so an
    // existing order that has no item yet gets one.
    const bool novo = item.isEmpty();
    const auto definir = [&item](const char *c, const QVariant &v) { item.fieldByName(QString::fromUtf8(c)).setValue(v); };
    const auto limpar = [&item](const char *c) { item.fieldByName(QString::fromUtf8(c)).clear(); };
    const auto textoOu = [&](const char *c, const QString &padrao) {
        const QString t = buffer(c).asString().trimmed();
        return t.isEmpty() ? padrao : t;
    };
    if (novo) {
        if (base.isEmpty())
            throw EErro(QString::fromUtf8("É preciso informar os padrões para corretivas na guia Manutenção das Opções do sistema."));
        item.append();
        definir("TIPOITEMOS", textoOu("TIPOITEMOS", QStringLiteral("1")));
        definir("TIPO", textoOu("TIPO", QStringLiteral("C")));
        definir("GrupoServ", textoOu("GrupoServ", base.left(2)));
        definir("CODSERVICO", textoOu("CODSERVICO", base));
        // the order's one service is its first item
        definir("ITEM", buffer("ITEM").isNull() ? QVariant(1) : buffer("ITEM").value());
    } else {
        item.edit();
        // An existing row takes these values as they are, blanks included; the defaults are for
        // insertion only.
        for (const char *c : {"TIPOITEMOS", "GrupoServ", "CODSERVICO", "ITEM"})
            definir(c, buffer(c).value());
    }
    const QString modo = ModoAtual();
    // Each mode writes its own place and clears the others. Without the clearing, an item moved
    // from a compartment to a tyre would keep both, and CarregarItem would have two places to
    // choose between.
    if (modo == kPainelGenerica) {
        for (const char *c : {"COMPARTIMENTO", "SUBCONJUNTO", "Pneu"})
            limpar(c);
    } else if (modo == kPainelEmCompartimento) {
        if (buffer("COMPARTIMENTO").asString().trimmed().isEmpty())
            throw EErro(QString::fromUtf8("É preciso informar o compartimento neste tipo de OS."));
        definir("COMPARTIMENTO", buffer("COMPARTIMENTO").value());
        limpar("SUBCONJUNTO");
        limpar("Pneu");
    } else if (modo == kPainelEmSubconjunto) {
        // The kind is read for the CODSERVICO just set in the row, on the order's connection. The
        // panel's list wouldn't do: it holds only the active services of one group and may not
        // contain this one.
        db::Dataset servico(QStringLiteral("qryInfoServico"));
        servico.setLockType(db::LockType::ReadOnly);
        servico.setConnection(os.connection());
        servico.setSql(QStringLiteral("select * from TABSER where CODIGO=:CODIGO"));
        servico.paramByName(QStringLiteral("CODIGO")).setValue(item.fieldByName(QStringLiteral("CODSERVICO")).asString());
        servico.open();
        const QString tipo = servico.isEmpty() ? QString() : servico.fieldByName(QStringLiteral("TipoDeServicoSubconjunto")).asString().trimmed().toUpper();
        // Only a service of kind "C" may go without a removed subassembly; for the others, and for
        // a service that isn't found, it is required.
        if (buffer("SUBCONJUNTO").asInteger() < 1) {
            if (tipo != u"C")
                throw EErro(QString::fromUtf8("É preciso informar o subconjunto retirado neste tipo de OS."));
            limpar("SUBCONJUNTO");
        } else {
            definir("SUBCONJUNTO", buffer("SUBCONJUNTO").value());
        }
        // Kind "C" always needs the new subassembly. Kind "T" may be saved without it while
        // pending and needs it at the conclusion, so an exchange can be opened before the
        // substitute is known.
        if (buffer("NovoSubconjunto").asInteger() < 1) {
            if (tipo == u"C")
                throw EErro(QString::fromUtf8("É preciso informar o subconjunto colocado neste tipo de OS."));
            if (tipo == u"T" && buffer("STATUS").asString() == u"R")
                throw EErro(QString::fromUtf8("É preciso informar o subconjunto colocado para realizar este tipo de OS."));
            limpar("NovoSubconjunto");
        } else {
            definir("NovoSubconjunto", buffer("NovoSubconjunto").value());
        }
        limpar("COMPARTIMENTO");
        limpar("Pneu");
    } else if (modo == kPainelEmPneu) {
        limpar("SUBCONJUNTO");
        limpar("COMPARTIMENTO");
        definir("Pneu", buffer("Pneu").value());
    }
    // A corrective service has no planning of its own, so its planned date is the request date,
    // renewed on each save.
    definir("DATAPREV", os.fieldByName(QStringLiteral("DATASOLIC")).value());
    for (const char *c : {"SERVICO", "STATUS", "ServiçoExecutado", "Observações", "VolumeTroca", "ObsTroca", "ItemImpeditivo", "LOGIN"})
        definir(c, buffer(c).value());
    if (item.fieldByName(QStringLiteral("STATUS")).asString().isEmpty())
        definir("STATUS", QStringLiteral("P"));
    const bool realizado = item.fieldByName(QStringLiteral("STATUS")).asString() == u"R";
    const QDateTime dataReal = buffer("DATAREAL").asDateTime();
    // A date that DiaZeroDoMedidor recognises counts as no date at all, so it doesn't satisfy the
    // conclusion's requirements.
    const bool comDia = dataReal.isValid() && !DiaZeroDoMedidor(dataReal);
    // The reading is truncated before the test: 0.9 becomes 0 and is refused, 1.0 passes. Date,
    // reading, description of the work and executor are all needed, and one missing is enough to
    // refuse the conclusion.
    if (realizado
        && (qint64(buffer("MARCREAL").asFloat()) < 1 || !comDia || item.fieldByName(QString::fromUtf8("ServiçoExecutado")).asString().trimmed().isEmpty()
            || buffer("Executor").asInteger() < 1))
        throw EErro(QString::fromUtf8("Para conclur uma OS é preciso informar Data e Marcação da realização, Serviço executado e o Executor"));
    if (!realizado) {
        // the meter reading stays, as unticking the date in the item window keeps it
        for (const char *c : {"MARCREAL", "DATAREAL", "MEDICAO", "RESULTADO", "Executor"})
            limpar(c);
    } else {
        if (buffer("Executor").asInteger() > 0)
            definir("Executor", buffer("Executor").value());
        // Zero and null are skipped instead of copied, so an empty meter or measurement box leaves
        // the value already in the row.
        for (const char *c : {"MARCREAL", "HorimetroReal", "MEDICAO"})
            if (buffer(c).asFloat() > kToleranciaDoPainel)
                definir(c, buffer(c).value());
        if (comDia)
            definir("DATAREAL", dataReal);
        definir("RESULTADO", buffer("RESULTADO").value());
        // Only the day is compared, so a time later today is accepted, and the reference is the
        // date from ObterDataServidor.
        if (ModuloDados && dataReal.date() > ModuloDados->ObterDataServidor())
            throw EErro(QString::fromUtf8("A data de realização de uma OS não pode ser posterior à data de hoje."));
    }
    if (novo)
        definir("NUMOS", os.fieldByName(QStringLiteral("NUMOS")).asInteger());
    item.post();
    // An inserted row's id is taken from the connection's last identity, so this must come right
    // after the post; an existing row already has it in ID_ITOSINTERNA.
    const int id = novo ? item.lastIdentity().toInt() : item.fieldByName(QStringLiteral("ID_ITOSINTERNA")).asInteger();

    // the subassemblies move with the service's conclusion and come back with its reopening
    TItemComTroca troca;
    troca.item = id > 0 ? id : item.fieldByName(QStringLiteral("ID_ITOSINTERNA")).asInteger();
    troca.servico = item.fieldByName(QStringLiteral("CODSERVICO")).asString();
    troca.status = item.fieldByName(QStringLiteral("STATUS")).asString();
    // The pair of old and new status shows whether this save concludes the service, reopens it or
    // does neither. The old one is renewed by CarregarItem and not here, so the item is to be
    // loaded again before another save.
    troca.statusAnterior = statusAnterior_;
    troca.subconjunto = item.fieldByName(QStringLiteral("SUBCONJUNTO")).asInteger();
    troca.novoSubconjunto = item.fieldByName(QStringLiteral("NovoSubconjunto")).asInteger();
    troca.dataReal = item.fieldByName(QStringLiteral("DATAREAL")).asDateTime();
    troca.dataPrev = item.fieldByName(QStringLiteral("DATAPREV")).asDateTime();
    troca.marcReal = item.fieldByName(QStringLiteral("MARCREAL")).value();
    // The values come from the saved row and not from the buffer, so what the mode cleared reaches
    // the movement as empty: an item on a tyre carries no removed subassembly.
    MoverSubconjuntosDoItem(*os.connection(), troca);
}
