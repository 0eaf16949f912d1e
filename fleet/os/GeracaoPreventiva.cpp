/*
 * Turns a model's maintenance plan into a preventive order for one piece of equipment and carries
 * pending services from order to order. GerarOS loads the equipment's readings into members, works
 * out a window of accumulated use, and has analisarPlano pick the plan items that fall in it; the
 * order header is inserted with the first item found. Both passes over the plan share naOrdem_,
 * numos_ and maiorParada_, so comecarEquipamento must reset them first. AcRef moves at the end,
 * which is where the next window starts. The mode read in the constructor decides whether pending
 * services become predictive ones ("2") or copies in another order ("3"). CriarGeradorDeOS chooses
 * between this generator and a registered one.
 */
#include "fleet/os/GeracaoPreventiva.h"
#include "fleet/os/AcessoDaOS_p.h"
#include "fleet/os/OrdemDeServico.h"

#include "fleet/Veiculo.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"

#include <algorithm>
#include <cmath>

using namespace os_detalhe;

namespace {

// Holds the registered factory in a function-local static, built on first use, so a registration
// made during program start-up does not depend on the order in which static objects are
// initialised. It stays empty until RegistrarGeradorPorSequencias fills it.
TFabricaDeGerador &FabricaPorSequencias()
{
    static TFabricaDeGerador fabrica;
    return fabrica;
}

}

// The mode is read once here, so a later change of the parameter is not seen by an object that
// already exists. Conexao() runs in the constructor, so building one with neither a connection nor
// ModuloDados throws.
TOS::TOS(QObject *dono, db::Connection *conexao) : QObject(dono), conexao_(conexao)
{
    setObjectName(QStringLiteral("OS"));
    veiculo_ = std::make_unique<TVeiculo>(nullptr, &Conexao());
    modo_ = Valor(Conexao(), QStringLiteral("select ModoTratamentoItensPendentesOS from PARFROTA")).toString().trimmed();
}

TOS::~TOS() = default;

// The connection passed to the constructor wins; a null one means the company database of
// ModuloDados. It is resolved on every call and not owned.
db::Connection &TOS::Conexao() const
{
    if (conexao_)
        return *conexao_;
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    return ModuloDados->Empresa;
}

// Reports a finished step by name to the AoPassar hook, if one is set. An exception thrown by the
// hook leaves through the generation, which stops at that step.
void TOS::passar(const char *etapa)
{
    if (AoPassar)
        AoPassar(QString::fromLatin1(etapa));
}

// Identity of a service within an order, regardless of case and outer blanks. The U+001F separator
// keeps "AB" + "C" apart from "A" + "BC". The interval is left out on purpose of the key: the 250
// and 500 versions of one service share it, so they form one group and only one of them enters the
// order.
QString TOS::chave(const QString &servico, const QString &compartimento, const QString &interv) const
{
    return servico.trimmed().toUpper() + u'\x1f' + compartimento.trimmed().toUpper() + u'\x1f' + interv.trimmed().toUpper();
}

// Clears what the previous generation left and loads the equipment's readings. The equipment must
// be selected before its fields, its vehicle and its accumulated reading are taken. atr and plano
// go back as variants because GerarOS treats null differently from zero.
void TOS::comecarEquipamento(const QString &prefixo, QVariant &atr, QVariant &plano)
{
    insercoes_ = std::make_unique<Insercoes>(Conexao());
    avisos_.clear();
    codigo_.clear();
    naOrdem_.clear();
    numos_ = 0;
    maiorParada_ = 0;
    gerou_ = false;
    prefixo_ = prefixo.trimmed();

    veiculo_->SelecionarEquipamento(prefixo_);
    db::Dataset &info = veiculo_->qryInfoEquipamento;
    if (info.isEmpty())
        throw EErro(QStringLiteral("O equipamento %1 não está cadastrado").arg(prefixo_));
    modelo_ = info.fieldByName(QStringLiteral("Modelo")).asString().trimmed();
    // Kept exactly as read: GerarOS compares it with the stored AcRef at the end to notice another
    // generation of the same equipment.
    acRefLido_ = info.fieldByName(QString::fromUtf8("Acumulado da última geração")).asFloat();
    indiceAnt_ = info.fieldByName(QStringLiteral("INDICEANT")).asFloat();
    atr = info.fieldByName(QStringLiteral("INDICEATR")).value();
    plano = info.fieldByName(QStringLiteral("Plano")).value();
    veiculoAtual_ = veiculo_->ObterVeiculo();
    acumulado_ = veiculo_->ObterAcumuladoNaData(QDateTime());
}

// Returns the NUMOS of the new order, or 0 when nothing is due, in which case AcRef stays where it
// was and the same stretch is looked at again next time. An unknown equipment or a model without a
// plan is an error, not a 0.
int TOS::GerarOS(const QString &prefixo)
{
    db::Connection &c = Conexao();
    QVariant atr, plano;
    comecarEquipamento(prefixo, atr, plano);

    // the window begins where the last one ended, never further behind than INDICEATR
    const qint64 base = Truncado(acRefLido_ + indiceAnt_);
    // With AcRef 1000, INDICEANT 50, INDICEATR 100 and a present reading of 1200, base is 1050,
    // the start is max(1100, 1050) = 1100 and the end is 1250. A null INDICEATR sets no limit on
    // looking back, so the start would be 1050.
    inicio_ = atr.isNull() ? base : std::max(Truncado(acumulado_ - atr.toDouble()), base);
    fim_ = Truncado(acumulado_ + indiceAnt_);
    passar("lido");
    if (inicio_ >= fim_)
        return 0;

    // -1 stands for the basic plan, stored as null in PLANO; the queries apply the same coalesce,
    // since null never equals null in SQL.
    const int numeroDoPlano = plano.isNull() ? -1 : plano.toInt();
    const QList<Linha> linhas = Ler(c,
        QStringLiteral("select i.ID_Item, i.INTERV, i.COMPARTIMENTO, i.SERVICO, i.HORAS, i.HORAS_PRIMEIRA, m.Parada "
                       "from ITPLANOINTERVSM i left join IntMan m on m.Ordem = i.INTERV "
                       "where i.MODELO = :M and coalesce(i.PLANO, -1) = :P"),
        {{"M", modelo_}, {"P", numeroDoPlano}});
    if (linhas.isEmpty())
        throw EErro(QStringLiteral("Não há intervenção registrada para o modelo '%1' plano %2")
                        .arg(modelo_, numeroDoPlano == -1 ? QStringLiteral("básico") : QString::number(numeroDoPlano)));

    // grouped by stop class, intervention, compartment and service; stop services first
    std::vector<TItemDoPlano> itens;
    for (const Linha &l : linhas) {
        TItemDoPlano i;
        i.id = Campo(l, "ID_Item").toLongLong();
        i.interv = Texto(l, "INTERV");
        i.compartimento = Texto(l, "COMPARTIMENTO");
        i.servico = Texto(l, "SERVICO");
        i.horas = Campo(l, "HORAS").toInt();
        i.horasPrimeira = Campo(l, "HORAS_PRIMEIRA");
        // The left join keeps items whose intervention is not in IntMan; having no "S", they count
        // as services without stop.
        i.parada = Texto(l, "Parada").toUpper() == u"S";
        itens.push_back(i);
    }
    // The order matters three times over: analisarPlano stops at the first group without stop, the
    // grouping below compares only neighbours, and within a group the longest interval must come
    // first so that it is tried before the shorter ones it replaces.
    std::sort(itens.begin(), itens.end(), [](const TItemDoPlano &a, const TItemDoPlano &b) {
        const auto ka = std::make_tuple(!a.parada, a.interv.toUpper(), a.compartimento.toUpper(), a.servico.toUpper());
        const auto kb = std::make_tuple(!b.parada, b.interv.toUpper(), b.compartimento.toUpper(), b.servico.toUpper());
        if (ka != kb)
            return ka < kb;
        return a.horas > b.horas;
    });
    std::vector<TGrupo> grupos;
    // A new group opens when the key differs from that of the last group, which works because the
    // sort has put equal keys side by side.
    for (const TItemDoPlano &i : itens) {
        if (grupos.empty() || chave(grupos.back().itens.front().servico, grupos.back().itens.front().compartimento,
                                    grupos.back().itens.front().interv)
                                  != chave(i.servico, i.compartimento, i.interv))
            grupos.push_back({i.parada, {}});
        grupos.back().itens.push_back(i);
    }

    // These maps are refilled for each equipment. Components and joint services are read in one
    // query each and looked up by plan item; disparos_ depends on the vehicle and on INDICEANT, so
    // entries of a previous equipment would give wrong dates.
    componentes_.clear();
    agregados_.clear();
    disparos_.clear();
    const Valores doPlano{{"M", modelo_}, {"P", numeroDoPlano}};
    for (const Linha &l : Ler(c,
                              QStringLiteral("select a.ID_Item, a.ID_Componente, a.Obs from ITPLANOINTERVCP a "
                                             "inner join COMPARTMODCP p on p.ID = a.ID_Componente inner join ITPLANOINTERVSM i on i.ID_Item = a.ID_Item "
                                             "where i.MODELO = :M and coalesce(i.PLANO, -1) = :P and coalesce(p.Inativo, 'N') = 'N' "
                                             "order by a.ID_Item, a.ID_Componente"),
                              doPlano))
        componentes_[Campo(l, "ID_Item").toLongLong()] << l;
    for (const Linha &l : Ler(c,
                              QStringLiteral("select a.ID_Item as Pai, i.ID_Item, i.INTERV, i.COMPARTIMENTO, i.SERVICO, i.HORAS from ITPLANOINTERVAG a "
                                             "inner join ITPLANOINTERVSM i on i.ID_Item = a.ID_ItemAgregado inner join ITPLANOINTERVSM p on p.ID_Item = a.ID_Item "
                                             "where p.MODELO = :M and coalesce(p.PLANO, -1) = :P order by a.ID_Item, i.ID_Item"),
                              doPlano))
        agregados_[Campo(l, "Pai").toLongLong()] << l;

    // The first pass takes what is due in the window and records the longest stop interval
    // included. The second, with largo_ set, uses that interval to bring forward shorter services
    // that fit into it. It cannot be done in one pass, as the longest interval is known only after
    // all stop groups were examined.
    largo_ = false;
    analisarPlano(grupos);
    if (gerou_) {
        largo_ = maiorParada_ > 0;
        analisarPlano(grupos);
    }
    if (!gerou_)
        return 0;

    // another workstation's generation of this equipment since it was read fails this one
    const int movidos = Executar(c,
        QStringLiteral("update EQUIPSM set AcRef = :AcRef where PREFIXO = :Prefixo and abs(coalesce(AcRef, 0) - :Lido) < 0.0001"),
        {{"AcRef", acumulado_}, {"Prefixo", prefixo_}, {"Lido", acRefLido_}});
    // The header and items are already inserted here and nothing in this method undoes them, so
    // the promise in the message holds only if the caller rolls back its transaction on the
    // exception.
    if (movidos != 1)
        throw EErro(QStringLiteral("A OS do equipamento %1 foi gerada em outra estação enquanto esta a gerava; nada foi gravado").arg(prefixo_));
    // Comes last, when numos_ exists and the generation has won the AcRef check, so pending
    // services are not moved into an order about to be refused.
    IncorporarPendentes(numos_, prefixo_);
    return numos_;
}

// Takes at most one plan item from each group, the longest interval that qualifies. It runs twice
// per generation; naOrdem_ keeps the second run from repeating what the first one included.
void TOS::analisarPlano(const std::vector<TGrupo> &grupos)
{
    db::Connection &c = Conexao();
    for (const TGrupo &g : grupos) {
        // services without stop come in only after a stop service
        if (!g.parada && !gerou_)
            break;
        bool grupoFeito = false;
        for (const TItemDoPlano &item : g.itens) {
            if (grupoFeito)
                break;
            const int h = item.horas;
            // Also keeps the loop below finite: v advances by h, and with zero or less it would
            // never pass fim_.
            if (h <= 0) {
                // no step can reach a due point; the plan editor refuses these now
                const QString aviso = QStringLiteral("O serviço %1 do plano do modelo %2 está sem intervalo e não foi gerado").arg(item.servico, modelo_);
                // The second pass meets the same item again, so the warning is added just once.
                if (!avisos_.contains(aviso))
                    avisos_ << aviso;
                continue;
            }
            const QList<Linha> ult = Ler(c, QStringLiteral("select * from dbo.ObterUltimaIntervencao(:E, :I, :H, :S, :C) u"),
                                         {{"E", prefixo_}, {"I", item.interv}, {"H", h}, {"S", item.servico}, {"C", item.compartimento}});
            const qint64 acumNaSeq = ult.isEmpty() ? 0 : Campo(ult.front(), "HorasAcumNaSeq").toLongLong();
            const qint64 ultRealizacao = ult.isEmpty() ? 0 : Campo(ult.front(), "AcumUltRealizacao").toLongLong();
            // Next due point. With h 250, a last execution at 1000 and 50 already accumulated in
            // the sequence, v = 250 - 50 + 1000 = 1200. HORAS_PRIMEIRA replaces the calculation
            // only when it is filled in and there is no last execution, which a value of 0 also
            // means.
            double v = (ultRealizacao != 0 || item.horasPrimeira.isNull()) ? double(h - acumNaSeq + ultRealizacao)
                                                                              : item.horasPrimeira.toDouble();
            // Looked up once, for the first due point; when v is stepped forward below, the item
            // keeps this date and reading.
            const TDisparo disparo = obterDataDisparo(v);
            for (;;) {
                // After a 500 stop service, a 250 one divides it exactly and is brought into the
                // same order even if its due point lies beyond fim_; a 300 one leaves a remainder
                // and must be due by itself.
                const bool divide = largo_ && h < maiorParada_ && maiorParada_ % h == 0;
                if (v > fim_ && !divide)
                    break;  // not due: the next plan item of the group
                if (v >= inicio_ && !naOrdem_.contains(chave(item.servico, item.compartimento, item.interv))) {
                    // The header waits for the first item, so a generation with nothing due leaves
                    // no empty order behind.
                    if (!numos_)
                        criarCabecalho();
                    incluirItem(item, v, disparo, QVariant());
                    // Only services with stop raise the reference interval, and joint services
                    // inserted by incluirItem do not count towards it.
                    if (g.parada && h > maiorParada_)
                        maiorParada_ = h;
                    gerou_ = true;
                    grupoFeito = true;
                    break;
                }
                // Needed to end the loop: divide switches off the exit at fim_, so a service
                // already in the order would otherwise step forward for ever. The group's shorter
                // intervals are not tried either.
                if (divide) {
                    grupoFeito = true;
                    break;
                }
                // Steps an old due point up to the window. For 1100 to 1250 and h 250, v goes 650,
                // 900, 1150 and is included at 1150; starting from 800 it goes 1050, 1300 and is
                // past the end, so not due.
                v += h;
            }
        }
    }
    // Runs at the end of both passes without doubling anything: services taken in the first have
    // their NUMOS set and no longer match the query.
    if (gerou_)
        incluirServicosPreditivos();
}

// Finds the first recorded reading at which the service could already be generated, that is, the
// due point less INDICEANT: for 1150 and 50, the first reading of 1100 or more. The tolerance
// absorbs floating-point noise. Without such a reading existe stays false and the item gets a null
// date.
TOS::TDisparo TOS::obterDataDisparo(double vencimento)
{
    // A double is a poor hash key, so four decimals are kept as an integer; due points equal up to
    // there share one lookup.
    const qint64 chaveDoDisparo = Truncado(vencimento * 10000);
    if (auto it = disparos_.constFind(chaveDoDisparo); it != disparos_.constEnd())
        return *it;
    // The entry is created before the query, so a search without result is remembered too and not
    // repeated.
    TDisparo &d = disparos_[chaveDoDisparo];
    const QList<Linha> l = Ler(Conexao(),
                               QStringLiteral("select top 1 r.Data, r.Acumulado from RegMarcV r where r.Veículo = :V and r.Acumulado >= :A "
                                              "order by r.Acumulado, r.Data, r.Id_RegMarcV"),
                               {{"V", veiculoAtual_}, {"A", vencimento - indiceAnt_ - kTolerancia}});
    if (!l.isEmpty())
        d = {true, QDateTime(Campo(l.front(), "Data").toDateTime().date(), QTime(0, 0)), Truncado(Campo(l.front(), "Acumulado").toDouble())};
    return d;
}

// Inserts the order and sets numos_, which every item row needs. The request date comes from the
// database side, without time of day, and must be set before GerarCodigoOS uses it.
void TOS::criarCabecalho()
{
    db::Connection &c = Conexao();
    dataSolicitacao_ = QDateTime(ModuloDados && &c == &ModuloDados->Empresa ? ModuloDados->ObterDataServidor()
                                                                              : Valor(c, QStringLiteral("select getdate()")).toDateTime().date(),
                                 QTime(0, 0));
    codigo_ = GerarCodigoOS(c, prefixo_, dataSolicitacao_, QStringLiteral("P"));
    numos_ = insercoes_
                 ->Inserir(QStringLiteral("OSINTERNASM"), QStringLiteral("NUMOS"),
                           {{QStringLiteral("TIPOOS"), QStringLiteral("A")},
                            {QStringLiteral("TIPOSV"), QStringLiteral("P")},
                            {QStringLiteral("EQUIPAMENTO"), prefixo_},
                            {QStringLiteral("MARCSOLIC"), acumulado_},
                            {QStringLiteral("DATASOLIC"), dataSolicitacao_},
                            {QStringLiteral("CODOS"), codigo_},
                            {QStringLiteral("Local"), ObterLocalDaOS(c, prefixo_, QStringLiteral("P"))}})
                 .toInt();
    passar("cabecalho");
}

// Writes the item, its components and, by recursion, its joint services. Returns the new row's id,
// which the joint rows store in AgregadoAoItem; a null agregadoAo marks an item that came in by
// itself.
qint64 TOS::incluirItem(const TItemDoPlano &item, double vencimento, const TDisparo &disparo, const QVariant &agregadoAo)
{
    // Registered before the recursion, so two services that name each other as joint do not call
    // each other without end.
    naOrdem_.insert(chave(item.servico, item.compartimento, item.interv));
    const qint64 id = insercoes_
                          ->Inserir(QStringLiteral("ITOSINTERNASM"), QStringLiteral("ID_ITOSINTERNA"),
                                    {{QStringLiteral("NUMOS"), numos_},
                                     {QStringLiteral("CODSERVICO"), item.servico},
                                     {QStringLiteral("COMPARTIMENTO"), item.compartimento.isEmpty() ? QVariant() : QVariant(item.compartimento)},
                                     {QStringLiteral("TIPO"), QStringLiteral("P")},
                                     {QStringLiteral("HORAS"), item.horas},
                                     {QStringLiteral("ACUMINT"), vencimento},
                                     {QStringLiteral("DATAPREV"), disparo.existe ? QVariant(disparo.data) : QVariant()},
                                     {QStringLiteral("ACUMDISP"), disparo.existe ? QVariant(disparo.acumulado) : QVariant()},
                                     {QStringLiteral("TIPOITEMOS"), item.interv},
                                     {QStringLiteral("AgregadoAoItem"), agregadoAo}})
                          .toLongLong();
    // the components to check, of active products only
    for (const Linha &l : componentes_.value(item.id))
        insercoes_->Inserir(QStringLiteral("ITOSINTERNACP"), QString(),
                            {{QStringLiteral("ID_ITOSINTERNA"), id}, {QStringLiteral("ID_Componente"), Campo(l, "ID_Componente")},
                             {QStringLiteral("Obs"), Campo(l, "Obs")}});
    passar("item");
    // joint services, each once in the order, and theirs in turn
    for (const Linha &l : agregados_.value(item.id)) {
        // parada and horasPrimeira are not filled in because incluirItem does not read them. The
        // joint service keeps its own HORAS but takes the due point and trigger of the service
        // that brought it.
        TItemDoPlano agregado;
        agregado.id = Campo(l, "ID_Item").toLongLong();
        agregado.interv = Texto(l, "INTERV");
        agregado.compartimento = Texto(l, "COMPARTIMENTO");
        agregado.servico = Texto(l, "SERVICO");
        agregado.horas = Campo(l, "HORAS").toInt();
        if (!naOrdem_.contains(chave(agregado.servico, agregado.compartimento, agregado.interv)))
            incluirItem(agregado, vencimento, disparo, id);
    }
    return id;
}

// Adds to the order the equipment's SvPend services not yet in any order, as type "C" items. Their
// meter marks are converted to accumulated use in the query, so that they compare with acumulado_.
// Needs numos_ and insercoes_ already set.
void TOS::incluirServicosPreditivos()
{
    db::Connection &c = Conexao();
    const QList<Linha> pendentes = Ler(c,
        QStringLiteral("select s.Id_SvPend, s.Serviço, s.Obs, s.Subconjunto, s.Tipo, s.Data, "
                       "case when s.Marcação is null then null else dbo.ObterAcumuladoVeiculo(:V, s.Marcação, s.Data) end as AcumMarc, "
                       "case when s.Execução is null then null else dbo.ObterAcumuladoVeiculo(:V, s.Execução, s.Data) end as AcumExec "
                       "from SvPend s where s.Equipamento = :E and s.NUMOS is null order by s.Id_SvPend"),
        {{"V", veiculoAtual_}, {"E", prefixo_}});
    for (const Linha &l : pendentes) {
        const QVariant execucao = Campo(l, "AcumExec");
        // A service without an execution mark comes in at once. One marked for 1300 waits while
        // the equipment is at 1200, staying without NUMOS for a later generation; INDICEANT does
        // not bring it forward.
        if (!execucao.isNull() && acumulado_ < execucao.toDouble() - kTolerancia)
            continue;
        insercoes_->Inserir(QStringLiteral("ITOSINTERNASM"), QStringLiteral("ID_ITOSINTERNA"),
                            {{QStringLiteral("NUMOS"), numos_},
                             {QStringLiteral("CODSERVICO"), Campo(l, "Serviço")},
                             {QStringLiteral("SERVICO"), Campo(l, "Obs")},
                             {QStringLiteral("SUBCONJUNTO"), Campo(l, "Subconjunto")},
                             {QStringLiteral("TIPO"), QStringLiteral("C")},
                             {QStringLiteral("TIPOITEMOS"), Campo(l, "Tipo")},
                             {QStringLiteral("ACUMDISP"), Campo(l, "AcumMarc")},
                             {QStringLiteral("ACUMINT"), execucao},
                             {QStringLiteral("DATAPREV"), Campo(l, "Data")}});
        passar("preditivo");
        // a service another order took meanwhile fails this generation
        if (Executar(c, QStringLiteral("update SvPend set NUMOS = :NUMOS where Id_SvPend = :Id and NUMOS is null"),
                     {{"NUMOS", numos_}, {"Id", Campo(l, "Id_SvPend")}})
            != 1)
            throw EErro(QStringLiteral("O serviço preditivo %1 do equipamento %2 foi incluído em outra OS enquanto esta era gerada")
                            .arg(Texto(l, "Serviço"), prefixo_));
    }
    passar("preditivos");
}

// Pending services of closed orders

namespace {

const char kMensagemPreditivosIncluidos[] =
    "A Data de saída não pode ser removida porque os serviços preditivos gerados pelos itens pendentes desta OS já foram "
    "incluídos em uma nova OS";
const char kMensagemCopiasUsadas[] =
    "A Data de saída não pode ser removida porque os serviços pendentes desta OS copiados para a OS %1 já foram realizados "
    "ou copiados para outra OS";

// Columns carried over when a pending item is copied. STATUS is not among them, so the source's
// status does not follow the copy; NUMOS, TIPO and the link to the source are set by copiarItem.
const char *const kColunasDaCopia[] = {"ITEM", "CODSERVICO", "COMPARTIMENTO", "SUBCONJUNTO", "Pneu", "HORAS", "ACUMDISP", "DATAPREV",
                                       "ACUMINT", "DATAREAL", "MARCREAL", "SERVICO", "TIPOITEMOS", "RESULTADO", "MEDICAO",
                                       "AgregadoAoItem"};

}

// Copies one pending item into the order destino. IdItOSdeOrigem is the link by which
// TransferirPendentesParaCorretiva later finds the copies to remove or refuse. insercoes_ must
// exist before the call.
void TOS::copiarItem(const QHash<QString, QVariant> &origem, int destino)
{
    QList<std::pair<QString, QVariant>> valores{{QStringLiteral("NUMOS"), destino},
                                                {QStringLiteral("TIPO"), QStringLiteral("C")},
                                                {QStringLiteral("IdItOSdeOrigem"), origem.value(QStringLiteral("ID_ITOSINTERNA"))}};
    // each value as it stands in the source: a measurement of 7.6 stays 7.6
    for (const char *coluna : kColunasDaCopia) {
        // The row is looked up by the column's upper-case name, so "Pneu" is read as "PNEU". Null
        // values are left out of the insert.
        const QVariant v = origem.value(QString::fromLatin1(coluna).toUpper());
        if (v.isValid() && !v.isNull())
            valores.append({QString::fromLatin1(coluna), v});
    }
    insercoes_->Inserir(QStringLiteral("ITOSINTERNASM"), QStringLiteral("ID_ITOSINTERNA"), valores);
}

// In mode "2", keeps SvPend in step with the order's exit date: filled in, each pending item
// becomes a predictive service for a later order; empty, the services created earlier are deleted.
// An order without pending items is left alone in both cases.
void TOS::GerarServicosPreditivosDosPendentes(int numos)
{
    if (modo_ != u"2")
        return;
    db::Connection &c = Conexao();
    const QList<Linha> itens = Ler(c,
        QStringLiteral("select i.ID_ITOSINTERNA, i.DATAPREV, i.SUBCONJUNTO, i.TIPOITEMOS, i.CODSERVICO, o.Saída, o.EQUIPAMENTO "
                       "from ITOSINTERNASM i inner join OSINTERNASM o on o.NUMOS = i.NUMOS "
                       "where i.NUMOS = :N and coalesce(i.STATUS, 'P') = 'P' order by i.ID_ITOSINTERNA"),
        {{"N", numos}});
    if (itens.isEmpty())
        return;
    const QList<Linha> preditivos = Ler(c,
        QStringLiteral("select Id_SvPend, NUMOS from SvPend where IdItOSdeOrigem in (select ID_ITOSINTERNA from ITOSINTERNASM where NUMOS = :N) "
                       "order by Id_SvPend"),
        {{"N", numos}});
    // Saída belongs to the order and is repeated in each row by the join, so the first row is
    // enough.
    if (Campo(itens.front(), "Saída").isNull()) {
        for (const Linha &p : preditivos) {
            if (!Campo(p, "NUMOS").isNull())
                throw EErro(QString::fromUtf8(kMensagemPreditivosIncluidos));
            // taken by an order meanwhile: the same refusal
            if (Executar(c, QStringLiteral("delete from SvPend where Id_SvPend = :I and NUMOS is null"), {{"I", Campo(p, "Id_SvPend")}}) != 1)
                throw EErro(QString::fromUtf8(kMensagemPreditivosIncluidos));
        }
        return;
    }
    // Services already created from this order mean the work was done by an earlier call; going on
    // would duplicate them.
    if (!preditivos.isEmpty())
        return;
    insercoes_ = std::make_unique<Insercoes>(c);
    for (const Linha &i : itens)
        insercoes_->Inserir(QStringLiteral("SvPend"), QStringLiteral("Id_SvPend"),
                            {{QStringLiteral("IdItOSdeOrigem"), Campo(i, "ID_ITOSINTERNA")},
                             {QStringLiteral("Equipamento"), Campo(i, "EQUIPAMENTO")},
                             {QStringLiteral("Data"), Campo(i, "DATAPREV")},
                             {QStringLiteral("Subconjunto"), Campo(i, "SUBCONJUNTO")},
                             {QStringLiteral("Tipo"), Campo(i, "TIPOITEMOS")},
                             {QString::fromUtf8("Serviço"), Campo(i, "CODSERVICO")}});
}

// In mode "3", an order with an exit date has its pending items copied to an open corrective order
// of the same equipment; with the date removed, those copies are taken back.
void TOS::TransferirPendentesParaCorretiva(int numos)
{
    if (modo_ != u"3")
        return;
    db::Connection &c = Conexao();
    const QList<Linha> itens = Ler(c,
        QStringLiteral("select i.*, o.EQUIPAMENTO as EquipamentoDaOS, o.MARCSOLIC as MarcSolicDaOS, o.DATASOLIC as DataSolicDaOS, "
                       "o.Saída as SaidaDaOS, o.Transferida as TransferidaDaOS "
                       "from ITOSINTERNASM i inner join OSINTERNASM o on o.NUMOS = i.NUMOS "
                       "where i.NUMOS = :N and coalesce(i.STATUS, 'P') = 'P' order by i.ID_ITOSINTERNA"),
        {{"N", numos}});
    if (itens.isEmpty())
        return;
    const QList<Linha> copias = Ler(c,
        QStringLiteral("select c.ID_ITOSINTERNA, c.NUMOS, c.STATUS, o.CODOS, "
                       "(select count(*) from ITOSINTERNASM n where n.IdItOSdeOrigem = c.ID_ITOSINTERNA) as Copiadas "
                       "from ITOSINTERNASM c inner join OSINTERNASM o on o.NUMOS = c.NUMOS "
                       "where c.IdItOSdeOrigem in (select ID_ITOSINTERNA from ITOSINTERNASM where NUMOS = :N) order by c.ID_ITOSINTERNA"),
        {{"N", numos}});
    if (Campo(itens.front(), "SaidaDaOS").isNull()) {
        // reopened: the copies go while none was done or carried on
        for (const Linha &k : copias)
            if (Texto(k, "STATUS").toUpper() == u"R" || Campo(k, "Copiadas").toInt() > 0)
                throw EErro(QString::fromUtf8(kMensagemCopiasUsadas).arg(Texto(k, "CODOS")));
        // Several copies may share an order, and each order is to be tried for deletion once.
        QSet<int> ordens;
        // Begins only after all copies passed the check above, so a refusal comes before any
        // deletion. Component rows go before the item row they refer to.
        for (const Linha &k : copias) {
            ordens.insert(Campo(k, "NUMOS").toInt());
            Executar(c, QStringLiteral("delete from ITOSINTERNACP where ID_ITOSINTERNA = :I"), {{"I", Campo(k, "ID_ITOSINTERNA")}});
            Executar(c, QStringLiteral("delete from ITOSINTERNASM where ID_ITOSINTERNA = :I"), {{"I", Campo(k, "ID_ITOSINTERNA")}});
        }
        // An order that still has other items stays; only one left without any is removed.
        for (const int o : ordens)
            Executar(c, QStringLiteral("delete from OSINTERNASM where NUMOS = :N and not exists (select 1 from ITOSINTERNASM i where i.NUMOS = :N)"),
                     {{"N", o}});
        return;
    }
    if (!copias.isEmpty())
        return;
    const Linha &os = itens.front();
    const QString equipamento = Texto(os, "EquipamentoDaOS");
    // Takes the lowest-numbered open corrective order that was not itself transferred. With none,
    // min() yields null, which becomes 0 and leads to a new order below.
    int destino = Valor(c,
                        QStringLiteral("select min(NUMOS) from OSINTERNASM where EQUIPAMENTO = :E and Saída is null "
                                       "and coalesce(Transferida, 'N') = 'N' and TIPOSV = 'C' and NUMOS <> :N"),
                        {{"E", equipamento}, {"N", numos}})
                      .toInt();
    insercoes_ = std::make_unique<Insercoes>(c);
    if (!destino) {
        // The new corrective order takes the date and meter reading of the order it comes from,
        // not those of today.
        const QDateTime data = Campo(os, "DataSolicDaOS").toDateTime();
        destino = insercoes_
                      ->Inserir(QStringLiteral("OSINTERNASM"), QStringLiteral("NUMOS"),
                                {{QStringLiteral("TIPOOS"), QStringLiteral("A")},
                                 {QStringLiteral("TIPOSV"), QStringLiteral("C")},
                                 {QStringLiteral("EQUIPAMENTO"), equipamento},
                                 {QStringLiteral("MARCSOLIC"), Campo(os, "MarcSolicDaOS")},
                                 {QStringLiteral("DATASOLIC"), Campo(os, "DataSolicDaOS")},
                                 {QStringLiteral("CODOS"), GerarCodigoOS(c, equipamento, data, QStringLiteral("C"))}})
                      .toInt();
    }
    for (const Linha &i : itens)
        copiarItem(i, destino);
}

// In mode "3", gathers into the order numos the pending items of the equipment's other open
// orders, whatever their type, and marks those orders as transferred so that they are not gathered
// again. An order with nothing pending is not marked.
void TOS::IncorporarPendentes(int numos, const QString &equipamento)
{
    if (modo_ != u"3")
        return;
    db::Connection &c = Conexao();
    // Within GerarOS the object already exists and is kept; it is created here for a call made
    // outside a generation.
    if (!insercoes_)
        insercoes_ = std::make_unique<Insercoes>(c);
    const QList<Linha> ordens = Ler(c,
        QStringLiteral("select NUMOS from OSINTERNASM where EQUIPAMENTO = :E and Saída is null and coalesce(Transferida, 'N') = 'N' "
                       "and NUMOS <> :N order by NUMOS"),
        {{"E", equipamento.trimmed()}, {"N", numos}});
    for (const Linha &o : ordens) {
        const QList<Linha> itens = Ler(c,
            QStringLiteral("select * from ITOSINTERNASM where NUMOS = :N and coalesce(STATUS, 'P') = 'P' order by ID_ITOSINTERNA"),
            {{"N", Campo(o, "NUMOS")}});
        if (itens.isEmpty())
            continue;
        for (const Linha &i : itens)
            copiarItem(i, numos);
        // The condition on Transferida makes the update count 0 if another station marked the
        // order first; the exception then prevents the same services from standing in two orders.
        if (Executar(c, QStringLiteral("update OSINTERNASM set Transferida = 'S' where NUMOS = :N and coalesce(Transferida, 'N') = 'N'"),
                     {{"N", Campo(o, "NUMOS")}})
            != 1)
            throw EErro(QStringLiteral("Os serviços pendentes da OS %1 foram transferidos por outra estação enquanto esta os copiava")
                            .arg(Campo(o, "NUMOS").toInt()));
    }
}

// The generator by the installation option

void RegistrarGeradorPorSequencias(TFabricaDeGerador fabrica) { FabricaPorSequencias() = std::move(fabrica); }

bool GeracaoPorSequencias() { return PersonalizacaoCliente(12); }

// The parent is ignored and null is passed on, because the unique_ptr owns the generator; a
// QObject parent would delete it as well when destroyed first.
std::unique_ptr<TGeradorDeOS> CriarGeradorDeOS(QObject *, db::Connection *conexao)
{
    if (!GeracaoPorSequencias())
        return std::make_unique<TOS>(nullptr, conexao);
    // With the sequence option on and no factory registered, it throws instead of falling back to
    // TOS, which would generate orders by the other method unnoticed.
    if (!FabricaPorSequencias())
        throw EErro(QStringLiteral("A geração de OS por sequências de manutenção não faz parte deste programa ainda"));
    return FabricaPorSequencias()(nullptr, conexao);
}
